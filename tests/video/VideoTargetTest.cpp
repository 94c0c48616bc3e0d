// The file a recording goes to, where its path is a link in a sticky, world-writable folder:
// the user's own link is followed, another user's is not, and nothing is written then.
#include "video/VideoTarget.h"
#include "video/VideoWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace video;

namespace {

// A file that cannot be opened gives "<missing>", which equals neither "old" nor "new", so a lost
// file fails the comparison with readable text.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct PlantedLink {
    const char* name;
    bool linkIsOthers; // owned by a uid no account has, and not the folder's owner
    bool followed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const PlantedLink& c, std::ostream* os) {
    *os << c.name;
}

class VideoTargetSharedFolder : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(VideoTargetSharedFolder, FollowsOnlyALinkOfTheUserOrTheFoldersOwner) {
    const PlantedLink& c = GetParam();
    if (c.linkIsOthers && ::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be made as root";
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    // chmod sets the mode exactly, whatever the umask: 01000 is the sticky bit and 0777 lets
    // everyone write.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString mine = dir.filePath(QStringLiteral("mine.mp4"));
    QFile old(mine);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write("old"), 3);
    old.close();
    const QString link = shared + QStringLiteral("/ride.mp4");
    ASSERT_TRUE(QFile::link(mine, link));
    if (c.linkIsOthers) {
        // lchown changes the owner of the link itself; chown would follow it, change mine.mp4 and
        // leave the link with the user.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    }

    VideoTarget target;
    const VideoResult created = target.create(link);
    if (!c.followed) {
        EXPECT_EQ(created.status, VideoStatus::SharedLink);
        EXPECT_EQ(created.seen, link);
        EXPECT_TRUE(videoMessage(created, link).contains(QStringLiteral("not followed")));
        EXPECT_FALSE(target.isOpen());
        // The old bytes show that the link's target was not truncated before the refusal; the
        // listing after it, hidden entries included, shows that no temporary file stayed beside
        // the link.
        EXPECT_EQ(contents(mine), "old");
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("ride.mp4")});
        return;
    }
    ASSERT_EQ(created.status, VideoStatus::Ok) << created.seen.toStdString();
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_EQ(target.write(bytes, 3), 3);
    ASSERT_EQ(target.commit().status, VideoStatus::Ok);
    EXPECT_EQ(contents(mine), "new");
    // The commit must change the file behind the link: had it renamed the new file over the link's
    // own path, this would be an ordinary file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Links, VideoTargetSharedFolder,
                         ::testing::Values(PlantedLink{"OwnLink", false, true},
                                           PlantedLink{"AnothersLink", true, false}),
                         [](const ::testing::TestParamInfo<PlantedLink>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so the names in the table have no spaces or
                             // apostrophes.
                             return info.param.name;
                         });

} // namespace
