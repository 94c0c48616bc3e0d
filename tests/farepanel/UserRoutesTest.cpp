// A route that is not in the fare data folder, found in the user's routes folder
// ($XDG_DATA_HOME/fareboard/routes, pointed at a temporary folder here): where each of its
// files is taken from, and Reset and the timetable's lookup on such a route.
#include "RideFixture.h"

#include "faredata/TimetableFile.h"
#include "reslib/ProgramData.h"
#include "ride/RouteFiles.h"

#include <QDir>

#include <set>

namespace {

// False when the file cannot be opened and also when fewer bytes were taken than given. The QFile
// closes as the function returns, so the code under test finds the contents written out.
bool saveFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A heading and three stops: the first has no arrival and the last no departure, so an empty time
// must be accepted at either end.
const QByteArray kTimes = "Arrival,Departure\r\n,07:00:00\r\n07:05:00,07:05:30\r\n07:10:00,\r\n";

// The places a case puts route 12's files in.
enum Place { Data, Tape, User };

// The sets say which files exist, the last two fields which folders must be chosen. The fare
// folder and the tape folder are chosen separately, and the timetable goes with the fare data.
struct UserRouteCase {
    const char* name;
    std::set<Place> fareData; // where a 12.hy3 is
    std::set<Place> tapes;    // where a 12tp.csv is
    bool dataHasFolder;       // the data folder's 12.hy3 is a folder, not a file
    Place fareFrom, tapeFrom; // the folders withUserRoutes gives
};

// googletest calls this to name the parameter in its messages; otherwise it would print the
// struct's raw bytes.
void PrintTo(const UserRouteCase& c, std::ostream* os) {
    *os << c.name;
}

class UserRoutePlaces : public ::testing::TestWithParam<UserRouteCase> {};

TEST_P(UserRoutePlaces, RouteOfTheDataFolderWinsElseTheUsersFolderHoldsIt) {
    const UserRouteCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Indexed by Place, so the order here must stay that of the enum.
    const QString folders[] = {root.filePath(QStringLiteral("data")),
                               root.filePath(QStringLiteral("tape")),
                               root.filePath(QStringLiteral("user"))};
    for (const QString& f : folders)
        ASSERT_TRUE(QDir().mkpath(f));
    for (Place p : c.fareData)
        ASSERT_TRUE(saveFile(folders[p] + QStringLiteral("/12.hy3"), "x"));
    for (Place p : c.tapes)
        ASSERT_TRUE(saveFile(folders[p] + QStringLiteral("/12tp.csv"), "x"));
    // A folder called 12.hy3 takes the name as a file would: the route counts as being in the data
    // folder, and the user's file is not used in its place.
    if (c.dataHasFolder) {
        ASSERT_TRUE(QDir().mkpath(folders[Data] + QStringLiteral("/12.hy3")));
    }

    // The data and tape folders are given with their closing "/", the user's folder without one.
    const ride::RouteFiles files = ride::withUserRoutes(
        {QStringLiteral("12"), folders[Data] + u'/', folders[Tape] + u'/'}, folders[User]);
    EXPECT_EQ(files.stem, QStringLiteral("12"));
    EXPECT_EQ(files.fareData(), folders[c.fareFrom] + QStringLiteral("/12.hy3"));
    // No case writes a 12tt.csv, so the path is that of the fare data's folder whether or not the
    // timetable exists.
    EXPECT_EQ(files.timetable(), folders[c.fareFrom] + QStringLiteral("/12tt.csv"));
    EXPECT_EQ(files.tape(), folders[c.tapeFrom] + QStringLiteral("/12tp.csv"));
}

// The user's announcements are taken when the route itself comes from the user's folder and the
// tape folder has none. InBothTheDataFolderWins has a 12tp.csv with the user alone and still gives
// the tape folder, so the announcements of one route never go with the fares of another.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserRoutePlaces,
    ::testing::Values(
        UserRouteCase{"OnlyInTheUsersFolder", {User}, {User}, false, User, User},
        UserRouteCase{"AnnouncementsOfTheTapeFolderKept", {User}, {Tape, User}, false, User, Tape},
        UserRouteCase{"NoAnnouncementsAnywhere", {User}, {}, false, User, User},
        UserRouteCase{"InBothTheDataFolderWins", {Data, User}, {User}, false, Data, Tape},
        UserRouteCase{"DataFolderOnly", {Data}, {Tape}, false, Data, Tape},
        UserRouteCase{"NowhereKeepsTheDataFolders", {}, {User}, false, Data, Tape},
        UserRouteCase{"AFolderInTheDataFolderWins", {User}, {User}, true, Data, Tape}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserRoutesFolder, NoUsersFolderKeepsTheDataFolders) {
    // With an empty user's folder nothing is replaced. The empty tape folder shows that folder and
    // file name are simply joined, giving the bare "12tp.csv".
    const ride::RouteFiles files =
        ride::withUserRoutes({QStringLiteral("12"), QStringLiteral("/none/"), QString()}, {});
    EXPECT_EQ(files.fareData(), QStringLiteral("/none/12.hy3"));
    EXPECT_EQ(files.tape(), QStringLiteral("12tp.csv"));
}

TEST(UserRoutesFolder, IsFareboardRoutesInTheDataHome) {
    EXPECT_EQ(programdata::userRoutesFolderIn(QStringLiteral("/home/u/.local/share/")),
              QStringLiteral("/home/u/.local/share/fareboard/routes"));
    // No data home gives no folder, rather than "/fareboard/routes" at the root.
    EXPECT_EQ(programdata::userRoutesFolderIn({}), QString());
}

// The fare panel with its data folders empty of route 12 and the user's routes folder in a
// temporary data home.
class UserRoutes : public RideFixture {
public:
    // The old value is saved before the variable is changed, and the variable is changed before
    // userRoutesFolder() is asked; the check on it makes sure that the tests write where the
    // program will look.
    void SetUp() override {
        RideFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        user = home.filePath(QStringLiteral("fareboard/routes"));
        ASSERT_EQ(programdata::userRoutesFolder(), user);
        ASSERT_TRUE(QDir().mkpath(user));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("tape"))));
        setSpeechThere(true);
    }
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run afterwards.
    void TearDown() override { qputenv("XDG_DATA_HOME", saved); }
    void writeUserRoute(const QString& path) {
        ASSERT_TRUE(DataIo::writeHy3File(path, sampleStops(3)).ok());
    }

    QTemporaryDir home;
    QByteArray saved;
    QString user;
};

TEST_F(UserRoutes, ResetTakesTheRouteAndItsAnnouncementsFromTheUsersFolder) {
    writeUserRoute(user + QStringLiteral("/12.hy3"));
    ASSERT_TRUE(saveFile(user + QStringLiteral("/12tp.csv"), "\"next\",1,0\r\n"));
    // Entered with leading zeros, found as 12.hy3: the file name uses the number without them.
    const PressResult r = reset(QStringLiteral("00012"), QStringLiteral("1"));
    EXPECT_TRUE(r.steppingAllowed);
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(StopCount, 3);
    EXPECT_EQ(tapeFile(), user + QStringLiteral("/12tp.csv"));
}

TEST_F(UserRoutes, ResetPrefersTheDataFoldersRoute) {
    // Two stops here against three in the user's file, so StopCount tells which one was read.
    writeRoute(QStringLiteral("12"), sampleStops(2));
    writeUserRoute(user + QStringLiteral("/12.hy3"));
    ASSERT_TRUE(saveFile(user + QStringLiteral("/12tp.csv"), "\"next\",1,0\r\n"));
    reset(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(StopCount, 2);
    // The tape folder holds no 12tp.csv, yet its path is kept: the user's announcements are not
    // mixed with the data folder's route.
    EXPECT_EQ(tapeFile(), dir.filePath(QStringLiteral("tape/12tp.csv")));
}

TEST_F(UserRoutes, RouteInNeitherIsRefusedNamingTheDataFolder) {
    const PressResult r = reset(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_FALSE(r.steppingAllowed);
    ASSERT_EQ(refusals.size(), 1u);
    // A route found nowhere is reported under its path in the data folder, not in the user's.
    EXPECT_EQ(refusals.front().file, dir.filePath(QStringLiteral("12.hy3")));
}

TEST_F(UserRoutes, TimetableIsReadBesideTheUsersRoute) {
    writeUserRoute(user + QStringLiteral("/12.hy3"));
    ASSERT_TRUE(saveFile(user + QStringLiteral("/12tt.csv"), kTimes));
    DataIo::TimetableData times;
    QString why;
    // No Reset comes first: routeFiles() finds the user's folder from the route number, and the
    // timetable is read from there.
    EXPECT_TRUE(ride::readTimetable(ride::routeFiles(model, QStringLiteral("12")), times, &why))
        << why.toStdString();
    EXPECT_EQ(times.stops.size(), 3);
}

} // namespace
