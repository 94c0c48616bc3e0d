// What the start-up tells the window manager of the windows' places, read back from the X
// server (on an X server of its own, with no window manager): each window asks for its place
// (USPosition in WM_NORMAL_HINTS), also the board's (0, 0) that a window has before any move,
// and a framed window names its frame's corner (north-west gravity), so that a window manager
// frames it there instead of placing the client there and the frame above and to the left.
// And the place kept at the exit is where the X server shows the window.
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "settings/SettingsRecords.h"
#include "support/TestProgram.h"
#include "widgets/FormLayout.h"
#include "widgets/K_Degit.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace {

// WM_NORMAL_HINTS as ICCCM lays it out: flags, x, y, ..., win_gravity (the 18th field).
struct SizeHints {
    std::uint32_t flags = 0;
    int x = 0;
    int y = 0;
    std::uint32_t gravity = 0;
};
constexpr std::uint32_t kUserPosition = 1;
constexpr std::uint32_t kWindowGravity = 512;
constexpr std::uint32_t kNorthWest = 1;

xcb_connection_t* connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<SizeHints> sizeHints(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, xcb_window_t(window.winId()), XCB_ATOM_WM_NORMAL_HINTS,
                         XCB_ATOM_WM_SIZE_HINTS, 0, 18);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<SizeHints> hints;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= int(18 * 4)) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        hints = SizeHints{v[0], int(std::int32_t(v[1])), int(std::int32_t(v[2])), v[17]};
    }
    free(reply);
    return hints;
}

class WindowPlacesAsked : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(connection(), nullptr) << "runs on the xcb platform only";
        ASSERT_TRUE(dir.isValid());
        setAppClock(&clock);
        path = dir.filePath(QStringLiteral("fareboard.in4"));
    }
    void TearDown() override { setAppClock(nullptr); }

    // A settings file whose windows' places are `board` and `console` (frames' corners), the
    // ticket preview open or not.
    void writePlaces(QPoint board, QPoint console, bool previewOpen = false) {
        mdlIniIoEx::SettingsRecords r;
        {
            TestProgram first(TestProgram::WithWindows, false, QString());
            Program& p = first.program;
            p.options()->GetOptionInfo(r.Option);
            p.console()->GetCtrlDataInfo(r.CtrlData);
            for (size_t i = 0; i < r.CustColors.size(); ++i)
                r.CustColors[i] = qint32(p.options()->CustColors[i]);
            for (int n = 1; n <= mdlIniIoEx::kCellRules; ++n) {
                const K_Degit& cell = *p.board().Degit[size_t(n)];
                r.DegitRules[size_t(n - 1)] = {cell.Shift(), cell.ZeroMode(), cell.FillZero()};
            }
        }
        r.Form = {formlayout::twipsOf(board.x()), formlayout::twipsOf(board.y())};
        r.CtrlData.Left = formlayout::twipsOf(console.x());
        r.CtrlData.Top = formlayout::twipsOf(console.y());
        r.CtrlData.Check4 = previewOpen ? 1 : 0;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = encodeSettings(r);
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    std::unique_ptr<TestProgram> startedProgram() {
        auto app = std::make_unique<TestProgram>(TestProgram::BoardOnly, false, path);
        EXPECT_TRUE(app->startUp());
        return app;
    }

    static void expectAskedFor(QWidget& window, QPoint place, const char* what) {
        const std::optional<SizeHints> hints = sizeHints(window);
        ASSERT_TRUE(hints.has_value()) << what << ": no WM_NORMAL_HINTS";
        EXPECT_TRUE(hints->flags & kUserPosition) << what << ": no position asked for";
        EXPECT_EQ(QPoint(hints->x, hints->y), place) << what;
        EXPECT_TRUE(hints->flags & kWindowGravity) << what;
        EXPECT_EQ(hints->gravity, kNorthWest) << what << ": the place is not the frame's corner";
    }

    QTemporaryDir dir;
    QString path;
    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
};

TEST_F(WindowPlacesAsked, FirstStartAsksForTheTopLeftAndTheBottomRightCorner) {
    auto app = startedProgram();
    Form1& board = app->program.board();
    frmCtl& console = *app->program.console();
    ASSERT_TRUE(board.isVisible() && console.isVisible());
    expectAskedFor(board, QPoint(0, 0), "board");
    // No window manager frames the console here: its corner is its client's.
    const QRect area = console.screen()->availableGeometry();
    expectAskedFor(console,
                   area.bottomRight() - QPoint(console.width(), console.height()) + QPoint(1, 1),
                   "console");
}

TEST_F(WindowPlacesAsked, StoredPlacesAreAskedForAsTheyWereKept) {
    struct Case {
        const char* label;
        QPoint board;
        QPoint console;
    } cases[] = {
        {"BoardAtTheOrigin", {0, 0}, {600, 500}},
        {"BoardAwayFromTheOrigin", {40, 30}, {700, 420}},
        {"ConsoleAtTheOrigin", {300, 600}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writePlaces(c.board, c.console);
        auto app = startedProgram();
        EXPECT_EQ(app->program.board().pos(), c.board);
        EXPECT_EQ(app->program.console()->frameGeometry().topLeft(), c.console);
        expectAskedFor(app->program.board(), c.board, "board");
        expectAskedFor(*app->program.console(), c.console, "console");
    }
}

} // namespace

TEST_F(WindowPlacesAsked, AConsoleThatTheOpenPreviewWouldPushPastTheEdgeAsksForItsShiftedPlace) {
    // Kept open at the right edge of a wider screen: the wider console moves left by as much as
    // it would stand out, and asks for that place as its frame's corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint kept(area.right() - 400, 500);
    writePlaces(QPoint(0, 0), kept, true);
    auto app = startedProgram();
    frmCtl& console = *app->program.console();
    ASSERT_TRUE(console.Check4->isChecked());
    const QPoint shifted(area.right() + 1 - console.frameGeometry().width(), kept.y());
    EXPECT_EQ(console.frameGeometry().topLeft(), shifted);
    expectAskedFor(console, shifted, "console");
}

TEST_F(WindowPlacesAsked, ThePlaceKeptIsWhereTheWindowIsShownThoughItsMoveIsNotHandledYet) {
    // Both windows moved on the X server, as a window manager moves them, with the program's
    // events not handled since: what the file would keep is where they stand.
    auto app = startedProgram();
    Form1& board = app->program.board();
    frmCtl& console = *app->program.console();
    const auto moveNatively = [](QWidget& window, QPoint to) {
        const std::uint32_t values[] = {std::uint32_t(to.x()), std::uint32_t(to.y())};
        xcb_configure_window(connection(), xcb_window_t(window.winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    };
    moveNatively(board, QPoint(40, 30));
    moveNatively(console, QPoint(700, 420));
    ASSERT_EQ(board.pos(), QPoint(0, 0)) << "the move is not handled yet";

    mdlIniIoEx::FormInfo form;
    board.GetFormInfo(form);
    EXPECT_EQ(form.Left, formlayout::twipsOf(40));
    EXPECT_EQ(form.Top, formlayout::twipsOf(30));
    mdlIniIoEx::CtrlDataInfo ctrl;
    console.GetCtrlDataInfo(ctrl);
    EXPECT_EQ(ctrl.Left, formlayout::twipsOf(700));
    EXPECT_EQ(ctrl.Top, formlayout::twipsOf(420));
}
