// The plug-in kept between tickets: read once while its file is unchanged, read again after
// any edit, so the preview shows an edited plug-in at the next step.
#include "TicketFixtures.h"

#include "ticket/TicketPluginCache.h"
#include "ticket/mdlSeiriken.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace ticket;
using namespace ticketfixtures;

namespace {

class TicketCache : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
    QTemporaryDir m_dir;
    TicketPluginCache m_cache;
};

TEST_F(TicketCache, AnUnchangedFileIsReadOnce) {
    const QString path = write("a.4SP", plugin("", 64, 32));
    const auto first = m_cache.load(path, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(m_cache.load(path, nullptr).get(), first.get());
    EXPECT_EQ(first->info().PreviewWidth, 64);
}

TEST_F(TicketCache, AnEditedFileIsReadAgain) {
    const QString path = write("a.4SP", plugin("", 64, 32));
    const auto first = m_cache.load(path, nullptr);
    ASSERT_TRUE(first);
    // The same size, another picture size: the time stamps tell. The file system's clock may
    // not have moved since the first write, so the edit is dated a second later, as a later
    // edit by hand would be.
    const QDateTime before = QFileInfo(path).lastModified();
    write("a.4SP", plugin("", 46, 23));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
    }
    const auto edited = m_cache.load(path, nullptr);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->info().PreviewWidth, 46);
    // Another size.
    write("a.4SP", plugin("", 120, 32));
    EXPECT_EQ(m_cache.load(path, nullptr)->info().PreviewWidth, 120);
    // A new file renamed over the old one, as editors save.
    const QString other = write("b.4SP", plugin("", 77, 32));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(m_cache.load(path, nullptr)->info().PreviewWidth, 77);
    // Another path.
    const QString third = write("c.4SP", plugin("", 99, 32));
    EXPECT_EQ(m_cache.load(third, nullptr)->info().PreviewWidth, 99);
}

TEST_F(TicketCache, AFaultyFileGivesItsProblemsEachTimeAndAFixedOneReads) {
    const QString path = write("bad.4SP", "fareboard-ticket 1\nPreviewWidth 0\n");
    QStringList problems;
    EXPECT_FALSE(m_cache.load(path, &problems));
    ASSERT_FALSE(problems.isEmpty());
    const QStringList first = problems;
    problems.clear();
    EXPECT_FALSE(m_cache.load(path, &problems));
    EXPECT_EQ(problems, first);
    write("bad.4SP", plugin("", 64, 32));
    EXPECT_TRUE(m_cache.load(path, &problems));
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(TicketCache, AFifoIsRefusedWithoutWaiting) {
    const QString path = m_dir.filePath("fifo.4SP");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    for (int i = 0; i < 2; ++i) {
        QStringList problems;
        EXPECT_FALSE(m_cache.load(path, &problems));
        EXPECT_EQ(problems, QStringList{path + ": not an ordinary file"});
    }
    // A plug-in put in its place reads.
    ASSERT_TRUE(QFile::remove(path));
    write("fifo.4SP", plugin("", 64, 32));
    EXPECT_TRUE(m_cache.load(path, nullptr));
}

} // namespace

namespace {

// What a message handler saw: category and text.
std::vector<std::pair<QString, QString>> g_logged;
void recordMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    g_logged.emplace_back(QString::fromUtf8(context.category), text);
}

TEST_F(TicketCache, WhyAFileIsNoPlugInIsLoggedUnderFareboardTicket) {
    const QString bad = write("bad.4SP", "fareboard-ticket 1\nPreviewWidth 0\nPreviewHeight 9\n");
    const QString fifo = m_dir.filePath("fifo.4SP");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(recordMessage);
    PlgInfo info;
    const qint32 badResult = LM4_GetPlgInfo(bad, info);
    const qint32 fifoResult = LM4_GetPlgInfo(fifo, info);
    qInstallMessageHandler(before);
    EXPECT_EQ(badResult, 0);
    EXPECT_EQ(fifoResult, 0);
    EXPECT_EQ(info, PlgInfo()) << "untouched";
    using Line = std::pair<QString, QString>;
    EXPECT_EQ(g_logged,
              (std::vector<Line>{
                  {"fareboard.ticket",
                   bad + ": line 2: PreviewWidth must be a whole number from 1 to 1000, not \"0\""},
                  {"fareboard.ticket", fifo + ": not an ordinary file"}}));
}

} // namespace
