// The console's window-free rules: the ten-key, the file check, the picture loader and its
// messages, the version text and the rounding of layout units.

#include "console/PanelPicture.h"
#include "console/TenKey.h"
#include "console/VersionText.h"
#include "reslib/FileExists.h"
#include "widgets/FormLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Keys as the operator reads them: digits, 'R' for 系統, 'S' for 区間.
void pressAll(const char* keys, qint16& mode, QString& route, QString& section) {
    // Every character other than R and S is taken as a digit, so the strings may hold nothing
    // else. Mode and both displays are passed by reference and carry the state from one key to the
    // next.
    for (const char* k = keys; *k; ++k) {
        const int key = *k == 'R' ? tenkey::kRouteKey : *k == 'S' ? tenkey::kSectionKey : *k - '0';
        tenkey::press(key, mode, route, section);
    }
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed when f
// goes out of scope, so the bytes are written out before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(bytes);
}

} // namespace

TEST(TenKey, SequencesFillTheDisplaysAsKeyed) {
    // Mode -1 sends digits to the route display and 0 to the section display, which hold five and
    // three digits. In "S45R6", S selects and clears the section, 45 goes there, R switches to the
    // route and 6 lands there, while 45 stays. Leading zeros are kept, as in "00012", so the
    // displays are text and not numbers.
    struct Case {
        const char* keys;
        const char* route;
        const char* section;
        qint16 mode;
    } cases[] = {
        // Digits before any function key go to the section display; the fourth is dropped.
        {"1234", "", "123", 0},
        {"R000123", "00012", "", -1},
        {"R12S", "12", "", 0},
        {"R12S7", "12", "7", 0},
        {"S45R6", "6", "45", -1},
        // A function key pressed again clears only its own display.
        {"R00012S9R", "", "9", -1},
        {"S123S", "", "", 0},
        {"R123456789", "12345", "", -1},
        {"S9999R1", "1", "999", -1},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        // Every case starts afresh in section mode with empty displays, so unlike the scroll bar
        // cases these do not depend on their order.
        qint16 mode = tenkey::kToSection;
        QString route;
        QString section;
        pressAll(c.keys, mode, route, section);
        EXPECT_EQ(route, QString::fromLatin1(c.route)) << c.keys;
        EXPECT_EQ(section, QString::fromLatin1(c.section)) << c.keys;
        EXPECT_EQ(mode, c.mode) << c.keys;
    }
}

TEST(TenKey, UnknownKeyChangesNothing) {
    // Route mode and two filled displays make each kind of slip visible: a digit added, a display
    // cleared or the mode switched.
    qint16 mode = tenkey::kToRoute;
    QString route = QStringLiteral("12");
    QString section = QStringLiteral("3");
    for (int key : {-1, 12, 99}) {
        tenkey::press(key, mode, route, section);
        EXPECT_EQ(mode, tenkey::kToRoute);
        EXPECT_EQ(route, QStringLiteral("12"));
        EXPECT_EQ(section, QStringLiteral("3"));
    }
}

TEST(FileExists, OnlyVisiblePlainFilesCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder holds one plain file, one hidden by its leading dot and one directory with a
    // picture's extension. Only the first may count.
    writeFile(dir.filePath("panel.bmp"), "x");
    writeFile(dir.filePath(".hidden.bmp"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    // A pattern counts as existing if it matches a visible plain file: "*.bmp" finds panel.bmp,
    // and "pan?l.BMP" shows that case is ignored. An empty path or a bare folder path is false.
    struct Case {
        QString path;
        bool exists;
    } cases[] = {
        {QString(), false},
        {dir.filePath("panel.bmp"), true},
        {dir.filePath("missing.bmp"), false},
        {dir.filePath(".hidden.bmp"), false},
        {dir.filePath("folder.bmp"), false},
        {dir.path() + "/", false},
        {dir.filePath("*.bmp"), true},
        {dir.filePath("pan?l.BMP"), true},
        {dir.filePath("*.gif"), false},
        {dir.filePath("nowhere/panel.bmp"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << qPrintable(c.path);
}

// A 1 x 1 GIF whose one pixel is palette entry 0, (10, 200, 30). Qt writes no GIF itself.
QByteArray onePixelGif() {
    static const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, // screen
        0x0A, 0xC8, 0x1E, 0x00, 0x00, 0x00,                                           // palette
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,                   // image
        0x02, 0x02, 0x44, 0x01, 0x00,                                                 // LZW data
        0x3B};
    // The length is passed explicitly because the data contains zero bytes, and a constructor that
    // looks for the end of a string would stop at the first of them.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Encodes in memory. A format that Qt cannot write leaves the array empty, which the caller checks
// before it uses the bytes.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PanelPicture, LoadsBitmapGifAndJpegByContent) {
    QTemporaryDir dir;
    // Width and height differ, so a loader that swapped them would be noticed.
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // The last two rows carry an extension that contradicts their bytes. They load all the same,
    // because the content decides and not the name.
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"a.bmp", encoded(image, "BMP"), QSize(24, 16)},
        {"b.gif", onePixelGif(), QSize(1, 1)},
        {"c.jpg", encoded(image, "JPEG"), QSize(24, 16)},
        {"jpeg-named.bmp", encoded(image, "JPEG"), QSize(24, 16)},
        {"bitmap-named.gif", encoded(image, "BMP"), QSize(24, 16)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const QString path = dir.filePath(c.name);
        writeFile(path, c.bytes);
        QImage out;
        EXPECT_EQ(panelpicture::load(path, &out), panelpicture::Ok) << c.name;
        EXPECT_EQ(out.size(), c.size) << c.name;
        // Lossy formats stay close to the colour written.
        EXPECT_NEAR(qGreen(out.pixel(0, 0)), 200, 12) << c.name;
        // The tolerance of 12 allows for JPEG loss, and red and green lie far enough apart (10 and
        // 200) that swapped channels would still fail.
        EXPECT_NEAR(qRed(out.pixel(0, 0)), 10, 12) << c.name;
    }
}

TEST(PanelPicture, FailuresGiveTheirCodes) {
    QTemporaryDir dir;
    writeFile(dir.filePath("text.bmp"), "this is not a picture\r\n");
    writeFile(dir.filePath("empty.jpg"), "");
    // The length of 6 is needed because the literal contains zero bytes. The file begins like a
    // bitmap but breaks off within its header.
    writeFile(dir.filePath("cut.bmp"), QByteArray("BM\x36\x00\x00\x00", 6));
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(dir.filePath("panel.png"), "PNG"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));

    // 481 means the file is there but is no usable picture, 53 that the file is missing from an
    // existing folder, 76 that the folder itself is missing, and 75 that the path is a folder. An
    // empty path counts as a missing file.
    struct Case {
        QString path;
        int code;
    } cases[] = {
        {dir.filePath("text.bmp"), 481},
        {dir.filePath("empty.jpg"), 481},
        {dir.filePath("cut.bmp"), 481},
        {dir.filePath("panel.png"), 481}, // only bitmaps, GIF and JPEG are panel pictures
        {dir.filePath("missing.bmp"), 53},
        {dir.filePath("nowhere/missing.bmp"), 76},
        {dir.filePath("folder.bmp"), 75},
        {QString(), 53},
    };
    for (const Case& c : cases) {
        // Filled beforehand with a size that none of the files has, so a failed load that still
        // wrote to the image would change it.
        QImage out(3, 3, QImage::Format_RGB32);
        out.fill(Qt::blue);
        EXPECT_EQ(panelpicture::load(c.path, &out), c.code) << qPrintable(c.path);
        EXPECT_EQ(out.size(), QSize(3, 3)) << "left untouched: " << qPrintable(c.path);
    }
}

TEST(PanelPicture, UnreadableFileIsAnAccessError) {
    // Root passes over file permissions, so the load would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.bmp");
    QImage(4, 4, QImage::Format_RGB32).save(path, "BMP");
    // An empty set takes every permission away. The file still exists, so the answer has to be 75
    // and not the 53 of a missing file.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QImage out;
    EXPECT_EQ(panelpicture::load(path, &out), 75);
}

TEST(PanelPicture, MessagesCarryCodeAndDescription) {
    const QString head = QStringLiteral("エラーです。\r\n\r\nエラーコード：");
    const QString internal = QStringLiteral(
        "　内部的なエラーです。しらさぎ交通へ報告してください。エラー場所：frmCtl.Option4_Click()");
    const QString notFound =
        QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    const QString invalid =
        QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    // Codes fall into four groups, and those without a text of their own get only the number: 481
    // has a description, its neighbour 482 has none. For 53 the message is the head, then "53",
    // then the not-found text.
    struct Case {
        int code;
        QString description;
    } cases[] = {
        {7, internal},  {28, internal}, {51, internal},  {53, notFound},
        {75, notFound}, {76, notFound}, {57, device},    {68, device},
        {481, invalid}, {5, QString()}, {52, QString()}, {482, QString()},
    };
    for (const Case& c : cases) {
        // The description follows the code on the same line; its full-width space parts them.
        const QString expected = head + QString::number(c.code) + c.description;
        EXPECT_EQ(panelpicture::errorMessage(c.code), expected) << c.code;
    }
}

TEST(VersionText, LinesEndInCrLfAndNameTheProgram) {
    const QString text = versionText(QStringLiteral("board"), QStringLiteral("4.0.0"), 2031);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The last pair is cut off first, because split() would otherwise return an empty sixth entry
    // after it. The ASSERT above makes sure that the two characters removed are that pair.
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("機種：board"));
    EXPECT_EQ(lines[1], QStringLiteral("バージョン：4.0.0  ServiceRelease 1"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("2031"))) << qPrintable(lines[4]);
    // No bare line feed: every line ends in the pair.
    EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
}

TEST(VersionText, ProgramNameHasNoExtension) {
    const QString name = programBaseName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.contains(u'/'));
    // The name is that of the running test executable, so renaming the build target means changing
    // this literal too.
    EXPECT_EQ(name, QStringLiteral("test_console_logic"));
}

TEST(LayoutUnits, RoundToTheNearestPixelBothSidesOfZero) {
    // Fifteen twips make one pixel, so 7 (0.47) gives 0 and 8 (0.53) gives 1. Below zero the
    // rounding must mirror this: adding 7 and dividing works for 8, but turns -8 into -1 / 15,
    // which is 0 and not the -1 expected here. In the same way -67 gives -4 and -68 gives -5.
    struct Case {
        int twips;
        int pixels;
    } cases[] = {{0, 0},  {7, 0},   {8, 1},    {15, 1},   {5295, 353}, {2595, 173},
                 {-7, 0}, {-8, -1}, {-15, -1}, {-60, -4}, {-67, -4},   {-68, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(formlayout::px(c.twips), c.pixels) << c.twips;
}
