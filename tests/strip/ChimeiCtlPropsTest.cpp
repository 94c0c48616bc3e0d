// Properties of ChimeiCtl_DX: defaults, write effects and the stored layout.
#include "StripTestUtil.h"
#include "widgets/ChimeiCtl_DX.h"

#include <gtest/gtest.h>

namespace {

// Compares each pixel with the colour as toQColor converts it and stops at the first mismatch. An
// image without pixels passes, since neither loop runs, so a true result alone does not prove that
// something was drawn.
bool allOf(const QImage& img, OleColor c) {
    const QRgb want = toQColor(c).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != want)
                return false;
    return true;
}

} // namespace

// These are the values set by construction. They are not all the same as the ones loadLayout uses
// for absent keys: BackColor starts at 0x404040 here but loads as 0x808080 from an empty layout. A
// change to one set must not be copied blindly to the other.
TEST(ChimeiCtlProps, NewInstanceDefaults) {
    ChimeiCtl_DX w;
    EXPECT_EQ(w.BackColor(), 0x404040u);
    EXPECT_EQ(w.ForeColor(), 0x80C0FFu);
    EXPECT_EQ(w.Speed(), 5);
    EXPECT_EQ(w.ScrollStartWait(), 1500);
    EXPECT_EQ(w.Mode(), 0);
    EXPECT_EQ(w.Appearance(), 1);
    EXPECT_EQ(w.FontMode(), 0);
    EXPECT_FALSE(w.FontBold());
    EXPECT_EQ(w.TsugiwaMode(), 0);
    EXPECT_EQ(w.TsugiwaColor(), 0x79B9FFu);
    EXPECT_EQ(w.TsugiwaFontMode(), 0);
    EXPECT_FALSE(w.TsugiwaBold());
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.sizeHint(), QSize(432, 56));
    EXPECT_TRUE(allOf(w.viewportImage(), 0x404040));
}

// A value outside 0 to 2 is not ignored or clamped to the nearest end: 3, -1 and 32767 all store
// 0.
TEST(ChimeiCtlProps, TsugiwaModeOutOfRangeIsStoredAsZero) {
    ChimeiCtl_DX w;
    const std::pair<qint16, qint16> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {32767, 0}};
    for (auto [in, out] : cases) {
        // Starting from 1 makes the fallback visible. If a write of 3 were merely dropped, the
        // getter would still return 1 and the check for 0 would fail.
        w.setTsugiwaMode(1);
        w.setTsugiwaMode(in);
        EXPECT_EQ(w.TsugiwaMode(), out) << in;
    }
}

// The colour write clears the drawn name at once instead of recolouring it, both in the strip and
// in the viewport.
TEST(ChimeiCtlProps, BackColorWriteBlanksTheStripUntilTheNextName) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("県庁前"));
    ASSERT_FALSE(allOf(w.strip(), w.BackColor()));
    w.setBackColor(0x123456);
    EXPECT_TRUE(allOf(w.strip(), 0x123456));
    EXPECT_TRUE(allOf(w.viewportImage(), 0x123456));
    // The same text is set again on purpose: an equal name must still be drawn, or the strip would
    // stay blank after a colour change.
    w.SetChimei(QStringLiteral("県庁前"));
    EXPECT_FALSE(allOf(w.strip(), 0x123456));
    const QList<int> cols = striptest::inkColumns(w.strip(), 0x123456);
    EXPECT_FALSE(cols.isEmpty());
}

// The top byte is dropped when the value is stored, so 0xFF010203 reads back as 0x010203. The
// getters therefore return plain three-byte colours that can be compared directly.
TEST(ChimeiCtlProps, ColoursKeepOnlyTheLowThreeBytes) {
    ChimeiCtl_DX w;
    w.setBackColor(0xFF010203);
    w.setForeColor(0x80112233);
    w.setTsugiwaColor(0x01445566);
    EXPECT_EQ(w.BackColor(), 0x010203u);
    EXPECT_EQ(w.ForeColor(), 0x112233u);
    EXPECT_EQ(w.TsugiwaColor(), 0x445566u);
}

TEST(ChimeiCtlProps, EmptyNameBlanksAndStops) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("県庁前"));
    w.SetChimei(QString());
    EXPECT_TRUE(allOf(w.strip(), w.BackColor()));
    EXPECT_TRUE(allOf(w.viewportImage(), w.BackColor()));
    EXPECT_TRUE(w.StopScroll());
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.chimei(), QString());
}

// Speed and TsugiwaMode are moved off their defaults first, so the test shows that an absent key
// resets its property rather than leaving the current value alone.
TEST(ChimeiCtlProps, MissingKeysLoadTheirOwnDefaults) {
    ChimeiCtl_DX w;
    w.setSpeed(300);
    w.setTsugiwaMode(2);
    w.loadLayout({});
    EXPECT_EQ(w.BackColor(), 0x808080u);
    EXPECT_EQ(w.ForeColor(), 0x00BEFFu);
    EXPECT_EQ(w.Speed(), 5);
    EXPECT_EQ(w.ScrollStartWait(), 1500);
    EXPECT_EQ(w.Appearance(), 1);
    EXPECT_EQ(w.TsugiwaMode(), 0);
    EXPECT_EQ(w.TsugiwaColor(), 0x79B9FFu);
    EXPECT_TRUE(allOf(w.viewportImage(), 0x808080));
    // A layout holding only defaults writes nothing.
    EXPECT_TRUE(w.saveLayout().isEmpty());
}

// saveLayout leaves out values equal to the load defaults. The two constructor colours differ from
// those defaults, so they have to be written, or a reload would turn 0x404040 into 0x808080. QMap
// returns its keys sorted, which makes the list comparison stable.
TEST(ChimeiCtlProps, NewInstanceSavesItsTwoColours) {
    ChimeiCtl_DX w;
    const QMap<QString, QVariant> saved = w.saveLayout();
    EXPECT_EQ(saved.keys(), (QStringList{"BackColor", "ForeColor"}));
    EXPECT_EQ(saved.value("BackColor").toUInt(), 0x404040u);
    EXPECT_EQ(saved.value("ForeColor").toUInt(), 0x80C0FFu);
}

// Each value differs from its load default, because a property left at its default is not saved
// and the count would fall below 12. Comparing the second save with the first also covers the
// properties that have no check of their own.
TEST(ChimeiCtlProps, LayoutRoundTripsEveryProperty) {
    ChimeiCtl_DX a;
    a.setBackColor(0x010203);
    a.setForeColor(0x040506);
    a.setSpeed(1234);
    a.setScrollStartWait(2750);
    a.setMode(3);
    a.setAppearance(0);
    a.setFontMode(4);
    a.setFontBold(true);
    a.setTsugiwaMode(1);
    a.setTsugiwaColor(0x070809);
    a.setTsugiwaFontMode(3);
    a.setTsugiwaBold(true);
    const QMap<QString, QVariant> saved = a.saveLayout();
    EXPECT_EQ(saved.size(), 12);
    ChimeiCtl_DX b;
    b.loadLayout(saved);
    EXPECT_EQ(b.saveLayout(), saved);
    EXPECT_EQ(b.Speed(), 1234);
    EXPECT_EQ(b.ScrollStartWait(), 2750);
    EXPECT_TRUE(b.FontBold());
    EXPECT_EQ(b.TsugiwaFontMode(), 3);
}

TEST(ChimeiCtlProps, StoredKeysIgnoreCase) {
    ChimeiCtl_DX w;
    w.loadLayout({{"backcolor", 0x404040},
                  {"FORECOLOR", 0x80C0FF},
                  {"sPeEd", 77},
                  {"tsugiwamode", 2},
                  {"TSUGIWABOLD", true}});
    EXPECT_EQ(w.BackColor(), 0x404040u);
    EXPECT_EQ(w.ForeColor(), 0x80C0FFu);
    EXPECT_EQ(w.Speed(), 77);
    EXPECT_EQ(w.TsugiwaMode(), 2);
    EXPECT_TRUE(w.TsugiwaBold());
}

// Text that is no number, an invalid variant and an out-of-range mode end at the load defaults,
// while numeric text is converted: "12" becomes colour 12, not 0x12.
TEST(ChimeiCtlProps, BadStoredValuesFallBackSafely) {
    ChimeiCtl_DX w;
    w.loadLayout({{"Speed", QStringLiteral("fast")},
                  {"TsugiwaMode", 9},
                  {"FontBold", -1},
                  {"ScrollStartWait", QVariant()},
                  {"BackColor", QStringLiteral("12")}});
    EXPECT_EQ(w.Speed(), 5);
    EXPECT_EQ(w.TsugiwaMode(), 0);
    EXPECT_TRUE(w.FontBold()); // -1 is the stored form of true
    EXPECT_EQ(w.ScrollStartWait(), 1500);
    EXPECT_EQ(w.BackColor(), 12u);
}

TEST(ChimeiCtlProps, AppearanceWriteResetsTheStripBackground) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("駅"));
    w.setAppearance(0);
    EXPECT_EQ(w.Appearance(), 0);
    EXPECT_TRUE(allOf(w.strip(), w.BackColor()));
}

TEST(ChimeiCtlProps, StoredOnlyWritesLeaveTheShownNameAndItsScroll) {
    // Callers write TsugiwaMode back right after SetChimei; that and the other stored-only
    // properties take effect from the next name and must not touch the strip or the scroll.
    const std::pair<const char*, void (*)(ChimeiCtl_DX&)> writes[] = {
        {"ForeColor", [](ChimeiCtl_DX& w) { w.setForeColor(0x00FF00); }},
        {"Mode", [](ChimeiCtl_DX& w) { w.setMode(7); }},
        {"FontMode", [](ChimeiCtl_DX& w) { w.setFontMode(1); }},
        {"FontBold", [](ChimeiCtl_DX& w) { w.setFontBold(true); }},
        {"TsugiwaMode", [](ChimeiCtl_DX& w) { w.setTsugiwaMode(0); }},
        {"TsugiwaColor", [](ChimeiCtl_DX& w) { w.setTsugiwaColor(0x0000FF); }},
        {"TsugiwaFontMode", [](ChimeiCtl_DX& w) { w.setTsugiwaFontMode(2); }},
        {"TsugiwaBold", [](ChimeiCtl_DX& w) { w.setTsugiwaBold(true); }},
        {"ScrollStartWait", [](ChimeiCtl_DX& w) { w.setScrollStartWait(10); }},
    };
    // Each write gets a fresh widget, so an effect of one property cannot hide or cause a failure
    // in the next.
    for (const auto& [name, write] : writes) {
        ChimeiCtl_DX w;
        // Mode 2 adds the prefix that makes seven cells scroll: (7 + 2) * 54 = 486, wider than the
        // 432 viewport. Without it seven cells stand still, so a TsugiwaMode write of 0 that laid
        // the name out again would end the scroll and be caught.
        w.setTsugiwaMode(2);
        w.SetChimei(striptest::fullWidthName(7)); // nine cells with the prefix: scrolls
        ASSERT_TRUE(w.isScrolling());
        const QImage strip = w.strip();
        const int offset = w.stripOffset();
        write(w);
        EXPECT_EQ(w.strip(), strip) << name;
        EXPECT_EQ(w.stripOffset(), offset) << name;
        EXPECT_TRUE(w.isScrolling()) << name;
        w.SetChimei(QString());
    }
}
