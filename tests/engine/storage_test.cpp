/*
 * Checks preferences, files, digests, pictures and bundles by what really ends up on disk or in
 * memory. A preference test writes through the store, lets a frame end so that the changes are
 * committed, and then reads the database through a separate connection or restarts the engine to
 * load it again. Some tests open the database directly, to lock it, to count the rows written or
 * to lay down a table of the earlier kind. Others bound the memory that SQLite takes during a
 * write. Bundle tests write small archives and run frames until the opening task is done.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <webp/encode.h>

#include "engine/assets/bundle.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/storage/digest.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_file.h"
#include "engine/storage/prefs.h"
#include "support/running_engine.h"
#include "support/zip.h"

namespace Engine {
namespace {

// Each path is made inside the data folder of the running engine, which is also where the store
// keeps its preferences, in prefs.db. The folder stays through a restart, so what was committed
// can be read again.
class Storage : public Testing::RunningEngine {
protected:
    std::string In(const std::string& name) const { return dataFolder.Path() / name; }

    // The task needs frames to make progress, so they are run until it is done and only then is
    // its result asked for. A bundle that cannot be opened comes back as null.
    std::shared_ptr<Bundle> OpenBundle(const std::string& path) {
        const auto opening = StartTask(nullptr, Bundle::OpenAsync(path));
        EXPECT_TRUE(RunUntil([&] { return opening.IsDone(); }));
        return opening.Get();
    }
};

TEST_F(Storage, PreferencesKeepTheirTypesAcrossARestart) {
    // The length is given because the text holds a NUL, at which a plain literal would end. The
    // quote would break a statement pasted together from strings, and the last byte is not valid
    // UTF-8.
    const std::string awkward("'; DROP TABLE prefs; --\0\xFF", 25);
    Prefs::SetInt("int", -7);
    // A whole number is the hard case for a float, as it could come back from the file as an
    // integer.
    Prefs::SetFloat("whole float", 3);
    Prefs::SetFloat("float", 0.1f);
    // SQLite stores a NaN as NULL, so reading has to turn NULL back into one.
    Prefs::SetFloat("nan", NAN);
    Prefs::SetString("digits", "12");
    Prefs::SetString(awkward, awkward);
    Prefs::SetInt("deleted", 1);
    // Commits the key first, so that its deletion has to remove a row from the file.
    RunFrames();
    Prefs::DeleteKey("deleted");
    RestartEngine();

    EXPECT_EQ(Prefs::GetInt("int"), -7);
    EXPECT_EQ(Prefs::GetFloat("whole float"), 3);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetString(awkward), awkward);
    // Asking for another type gives the fallback: digits in a text are not parsed, and a whole
    // float is not an integer.
    EXPECT_EQ(Prefs::GetInt("digits", -1), -1);
    EXPECT_EQ(Prefs::GetInt("whole float", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("deleted"));

    Prefs::DeleteAll();
    RestartEngine();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(Storage, ASharedTextIsHeldOnceAndStoredAsAnyOther) {
    const SharedText large(std::string(1'000'000, 't'));
    Prefs::SetSharedString("large", large);
    // Compares addresses, not characters: the store hands back the very text it was given.
    EXPECT_EQ(Prefs::GetSharedString("large").Get().data(), large.Get().data());
    EXPECT_EQ(Prefs::GetString("large"), large.Get());
    const std::uint64_t revision = Prefs::Revision();
    Prefs::SetString("large", large);
    EXPECT_EQ(Prefs::Revision(), revision) << "the same characters are the same value";
    // An empty text is a value of its own, and its key exists after the restart, unlike a key that
    // was not set.
    Prefs::SetSharedString("empty", SharedText());
    EXPECT_EQ(Prefs::GetSharedString("absent", "fallback"), "fallback");
    RunFrames();

    const PreferenceFile::Values stored = PreferenceFile(In("prefs.db")).ReadAll();
    EXPECT_EQ(stored.at("large"), PreferenceFile::Value(large.Get()));
    EXPECT_EQ(stored.at("empty"), PreferenceFile::Value(std::string())) << "an empty text, not null";
    RestartEngine();
    EXPECT_EQ(Prefs::GetSharedString("large"), large);
    EXPECT_TRUE(Prefs::HasKey("empty"));
}

// Within the second frame one key changes its type, one is deleted, one is set and deleted without
// having reached the file, and one is deleted and set again. Only the last state of each counts,
// so two rows are left.
TEST_F(Storage, AFramesCommitWritesEachChangedKeysLastValueOrItsRemoval) {
    Prefs::SetInt("kept", 1);
    Prefs::SetInt("gone", 1);
    RunFrames();
    Prefs::SetInt("kept", 2);
    Prefs::SetString("kept", "three");
    Prefs::DeleteKey("gone");
    Prefs::SetInt("brief", 4);
    Prefs::DeleteKey("brief");
    Prefs::SetFloat("back", 5);
    Prefs::DeleteKey("back");
    Prefs::SetFloat("back", 6);
    RunFrames();

    const PreferenceFile::Values expected{{"back", 6.0f}, {"kept", std::string("three")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), expected);
}

TEST_F(Storage, TheRevisionMovesWithEveryChangeOfAValueAndOnlyThen) {
    // Tells whether a write changed the revision at all. By how much is left open, so callers
    // should compare revisions for equality.
    const auto moves = [](const std::function<void()>& write) {
        const std::uint64_t before = Prefs::Revision();
        write();
        return Prefs::Revision() != before;
    };
    EXPECT_TRUE(moves([] { Prefs::SetInt("hints", 1); }));
    EXPECT_FALSE(moves([] { Prefs::SetInt("hints", 1); }));
    // The same number of another type is another value.
    EXPECT_TRUE(moves([] { Prefs::SetFloat("hints", 1); }));
    EXPECT_TRUE(moves([] { Prefs::DeleteAll(); }));
    // The key went with the others just before, and deleting what is not there is no change.
    EXPECT_FALSE(moves([] { Prefs::DeleteKey("hints"); }));
}

TEST_F(Storage, TheWritesOfAFrameReachTheFileTogether) {
    Prefs::SetInt("hints", 1);
    Prefs::Save();
    Prefs::SetInt("owed", 0);
    // Even after Save the file is empty: saving does not write on the spot, and both keys arrive
    // with the commit at the frame's end.
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll().size(), 0u);
    RunFrames();
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll().size(), 2u);
}

TEST_F(Storage, ACommitThatFailsIsReportedAndMadeUpFor) {
    Prefs::SetInt("level", 4);
    sqlite3* intruder = nullptr;
    sqlite3_open(In("prefs.db").c_str(), &intruder);
    // Takes the database's write lock, so the store's commits fail until this connection is
    // closed, which rolls the transaction back.
    sqlite3_exec(intruder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    RunSeconds(1);
    sqlite3_close(intruder);
    // A whole second of frames gives one message, so the failure is not reported at every frame.
    EXPECT_EQ(Logged("Preferences could not be saved"), 1);
    // Leaves time for the store's next attempt, which comes after a pause.
    RunSeconds(5);
    EXPECT_TRUE(PreferenceFile(In("prefs.db")).ReadAll().contains("level"));
}

/// A text made from what it holds, which counts its makings and fails while told to.
class TestMaker final : public Prefs::TextMaker {
public:
    explicit TestMaker(std::string text) : _text(std::move(text)) {}
    std::string Make() const override {
        // Counted before it can fail, so failed attempts count as well.
        ++makings;
        if (fails) throw std::bad_alloc();
        return _text;
    }

    // Mutable because making is const, and atomic so that the count holds whichever thread makes
    // the text.
    mutable std::atomic<int> makings = 0;
    std::atomic<bool> fails = false;

private:
    const std::string _text;
};

TEST_F(Storage, AMadeTextIsMadeOnlyToBeWrittenOrReadAndAFailureToMakeItLeavesItAsItWasAndNothingElse) {
    Prefs::SetString("record", "old");
    RunFrames();
    const auto maker = std::make_shared<TestMaker>("new");
    Prefs::SetMadeString("record", maker);
    Prefs::SetInt("level", 2);
    // Setting the key makes nothing; the maker itself is held in place of a text.
    EXPECT_EQ(maker->makings, 0);
    EXPECT_EQ(Prefs::GetMaker("record"), maker);
    EXPECT_FALSE(Prefs::IsCommitted("record"));
    // Committed means that nothing is owed to the file, which is also true of a key that does not
    // exist.
    EXPECT_TRUE(Prefs::IsCommitted("record never set"));

    // The frame's other writes go without the text, which is made again only after a pause.
    maker->fails = true;
    RunFrames();
    EXPECT_EQ(maker->makings, 1);
    EXPECT_TRUE(Prefs::IsCommitted("level"));
    EXPECT_FALSE(Prefs::IsCommitted("record"));
    // The failed text leaves its old row untouched, while the number set in the same frame is
    // written.
    const PreferenceFile::Values stored{{"level", 2}, {"record", std::string("old")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), stored) << "what a game ended now starts with";
    // A new write to another key is committed while the text is still owed, and does not bring its
    // next attempt forward.
    Prefs::SetInt("level", 3);
    RunFrames(10);
    EXPECT_EQ(maker->makings, 1) << "not made at every frame";
    EXPECT_EQ(std::get<int>(PreferenceFile(In("prefs.db")).ReadAll().at("level")), 3);
    // Longer than the pause between attempts but shorter than two of them, so exactly one more is
    // made.
    RunSeconds(6);
    EXPECT_EQ(maker->makings, 2);
    EXPECT_EQ(Logged("Preference record could not be made"), 1) << "logged once";
    EXPECT_EQ(Logged("Preferences could not be saved"), 0);

    maker->fails = false;
    RunSeconds(6);
    EXPECT_TRUE(Prefs::IsCommitted("record"));
    const PreferenceFile::Values written{{"level", 3}, {"record", std::string("new")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), written);
    // Taken as a starting point, so the checks below count only what the reads add.
    const int makings = maker->makings;
    EXPECT_EQ(Prefs::GetString("record"), "new");
    EXPECT_EQ(Prefs::GetSharedString("record"), "new");
    EXPECT_EQ(maker->makings, makings + 2) << "each read makes it afresh";
    RunFrames();
    EXPECT_EQ(maker->makings, makings + 2) << "a committed text is not written again";

    RestartEngine();
    EXPECT_EQ(Prefs::GetString("record"), "new");
    // The file holds plain text, so after a restart the key has a text and no maker.
    EXPECT_EQ(Prefs::GetMaker("record"), nullptr);
}

TEST_F(Storage, ATextHeldAsWhatItIsMadeFromIsLetGoAndNotWrittenAgain) {
    Prefs::SetString("record", "as read");
    RunFrames();
    const SharedText read = Prefs::GetSharedString("record");
    const auto maker = std::make_shared<TestMaker>("as made");
    const std::uint64_t revision = Prefs::Revision();
    // The maker replaces the text only if the key still holds the one given. Here it does not, so
    // nothing happens.
    Prefs::HoldAsMade("record", SharedText("another"), maker);
    EXPECT_EQ(Prefs::GetMaker("record"), nullptr) << "a text that the key no longer holds stays";
    Prefs::HoldAsMade("record", read, maker);
    EXPECT_EQ(Prefs::GetMaker("record"), maker);
    // Swapping the text for its maker counts neither as a change nor as something to write.
    EXPECT_EQ(Prefs::Revision(), revision);
    EXPECT_TRUE(Prefs::IsCommitted("record"));
    RunFrames();
    EXPECT_EQ(maker->makings, 0);
    const PreferenceFile::Values stored{{"record", std::string("as read")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), stored);
    // The maker's text differs from the stored one, which is how this read shows that the maker is
    // now asked while the file was left alone.
    EXPECT_EQ(Prefs::GetString("record"), "as made");

    // A missing key does not pass for one that holds an empty text, so none is created.
    Prefs::HoldAsMade("never set", SharedText(), maker);
    EXPECT_FALSE(Prefs::HasKey("never set"));
}

TEST_F(Storage, ATextThatCannotBeMadeIsTriedOnceMoreAsTheGameEnds) {
    const auto maker = std::make_shared<TestMaker>("made");
    maker->fails = true;
    Prefs::SetMadeString("record", maker);
    RunFrames();
    maker->fails = false;
    // The restart comes before the pause after the failed attempt is over, so the text can only
    // have been made by the last commit at shutdown.
    RestartEngine();
    EXPECT_EQ(Prefs::GetString("record"), "made");
}

TEST_F(Storage, AMadeTextIsWrittenOnceAsATextOverWhatTheFileHeld) {
    Prefs::SetString("text", "same");
    Prefs::SetString("other text", "before");
    Prefs::SetInt("number", 5);
    RunFrames();
    // Counts the rows that the store writes.
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(In("prefs.db").c_str(), &file), SQLITE_OK);
    // The triggers note the key of each row inserted or updated, so a key written twice in one
    // commit would be listed twice.
    const char* counting =
        "CREATE TABLE writes(key);"
        "CREATE TRIGGER inserted AFTER INSERT ON prefs BEGIN INSERT INTO writes VALUES(new.key); END;"
        "CREATE TRIGGER updated AFTER UPDATE ON prefs BEGIN INSERT INTO writes VALUES(new.key); END";
    ASSERT_EQ(sqlite3_exec(file, counting, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    // The three cases are the same text as in the file, a different text, and a text over a
    // number.
    for (const auto& [key, text] : {std::pair("text", "same"), {"other text", "after"}, {"number", "5"}}) {
        Prefs::SetMadeString(key, std::make_shared<TestMaker>(text));
    }
    RunFrames();
    std::vector<std::string> written;
    sqlite3_exec(
        file, "SELECT key FROM writes ORDER BY key",
        [](void* keys, int, char** row, char**) {
            static_cast<std::vector<std::string>*>(keys)->emplace_back(row[0]);
            // Zero asks SQLite to go on to the next row.
            return 0;
        },
        &written, nullptr);
    sqlite3_close(file);
    // Each key is there once, even the one whose new text equals the stored one.
    EXPECT_THAT(written, testing::ElementsAre("number", "other text", "text"));
    EXPECT_TRUE(Prefs::IsCommitted("text"));
    const PreferenceFile::Values stored{
        {"number", std::string("5")}, {"other text", std::string("after")}, {"text", std::string("same")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), stored);
}

TEST_F(Storage, ALongTextIsWrittenOverTheOneBeforeWithoutTheDatabaseHoldingBoth) {
    constexpr std::size_t kLong = 4'000'000;
    // Both ways of setting a text are tried: one that the store holds as it is, and one that is
    // made when it is written.
    const auto writes = std::to_array<std::pair<const char*, std::function<void(char)>>>({
        {"text", [](char letter) { Prefs::SetString("text", std::string(kLong, letter)); }},
        {"made",
         [](char letter) { Prefs::SetMadeString("made", std::make_shared<TestMaker>(std::string(kLong, letter))); }},
    });
    for (const auto& [key, write] : writes) {
        // Puts a row of full length in place, so that the next write has a long text to replace.
        write('a');
        RunFrames();
        // What the database holds of its own while it writes the row, the text being the store's.
        sqlite3_memory_highwater(1);
        // The high-water mark has just been reset to the current use, so whatever it shows above
        // this figure is the most that the write took at any moment.
        const sqlite3_int64 before = sqlite3_memory_used();
        write('b');
        RunFrames();
        // Five million bytes leave room for one copy of the text with some working space, but not
        // for two, which would take eight.
        EXPECT_LT(sqlite3_memory_highwater(0) - before, kLong * 5 / 4) << key;
        EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll().at(key), PreferenceFile::Value(std::string(kLong, 'b')));
    }
}

TEST_F(Storage, TheKeysBesideALongTextAreWrittenWithoutItBeingRead) {
    constexpr std::size_t kLong = 1'000'000;
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", std::string(kLong, 'b'));
    Prefs::SetInt("c", 1);
    RunFrames();
    // The long text stands between its neighbours in key order, so the changes touch rows on both
    // sides of it, and one adds a row after it.
    const auto writes = std::to_array<std::pair<const char*, std::function<void()>>>({
        {"written over", [] { Prefs::SetInt("c", 2); }},
        {"deleted", [] { Prefs::DeleteKey("a"); }},
        {"added", [] { Prefs::SetString("d", "new"); }},
    });
    for (const auto& [change, write] : writes) {
        sqlite3_memory_highwater(1);
        const sqlite3_int64 before = sqlite3_memory_used();
        write();
        RunFrames();
        // The limit is a quarter of the long text, so reading it in would exceed the limit.
        EXPECT_LT(sqlite3_memory_highwater(0) - before, kLong / 4) << "bytes that the database took, a key " << change;
    }
    // The changes have added up: one key is gone, one has its new number, one is new, and the long
    // text is as it was.
    const PreferenceFile::Values stored{{"b", std::string(kLong, 'b')}, {"c", 2}, {"d", std::string("new")}};
    EXPECT_EQ(PreferenceFile(In("prefs.db")).ReadAll(), stored);
}

/// The first column of the query's first row, or an empty text.
std::string FirstOf(const std::string& path, const char* sql) {
    sqlite3* file = nullptr;
    sqlite3_open(path.c_str(), &file);
    std::string first;
    // If the query fails, the callback is not called and the text stays empty. The check for row
    // numbers relies on that, so the error is not reported here.
    sqlite3_exec(
        file, sql,
        [](void* text, int, char** row, char**) {
            *static_cast<std::string*>(text) = row[0] ? row[0] : "";
            // Anything but zero ends the query after this row.
            return 1;
        },
        &first, nullptr);
    sqlite3_close(file);
    return first;
}

/// Writes a file of the kind that the store wrote before its keys had an index of their own, with those rows.
void WriteEarlierFile(const std::string& path, const std::string& rows) {
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &file), SQLITE_OK);
    // Without rowids the rows live in the index of the primary key itself, which is what sets this
    // kind of table apart.
    const std::string earlier =
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES" +
        rows;
    EXPECT_EQ(sqlite3_exec(file, earlier.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
}

/// Whether the file's rows are found by their numbers, as they are in the table of the new kind.
bool HasRowNumbers(const std::string& path) { return !FirstOf(path, "SELECT count(rowid) FROM prefs").empty(); }

TEST_F(Storage, AFileWrittenBeforeTheKeysHadAnIndexOfTheirOwnOpensWithEveryValue) {
    const std::string path = In("earlier.db");
    WriteEarlierFile(path,
                     "('int', -7), ('float', 0.5), ('nan', NULL), ('empty', ''), ('digits', '12'),"
                     "('long', replace(hex(zeroblob(50000)), '0', 'l'))");
    // A table without rowids has no such column, so the query fails and gives nothing, whereas
    // counting the rows of the new kind gives a number, if only 0.
    ASSERT_FALSE(HasRowNumbers(path));

    // Opening the file is enough to move its rows to the new kind of table.
    PreferenceFile::Values values = PreferenceFile(path).ReadAll();
    ASSERT_TRUE(values.contains("nan"));
    EXPECT_TRUE(std::isnan(std::get<float>(values.at("nan")))) << "null stays not a number";
    // A NaN is not equal to itself, so the comparison of the whole map would fail with it inside.
    values.erase("nan");
    const PreferenceFile::Values kept{{"digits", std::string("12")},
                                      {"empty", std::string()},
                                      {"float", 0.5f},
                                      {"int", -7},
                                      {"long", std::string(100'000, 'l')}};
    EXPECT_EQ(values, kept);
    EXPECT_TRUE(HasRowNumbers(path));

    // A file of the new kind is left as it is.
    const std::string schema = FirstOf(path, "PRAGMA schema_version");
    PreferenceFile(path).Commit({{"int", 8}, {"empty", std::monostate()}});
    EXPECT_EQ(FirstOf(path, "PRAGMA schema_version"), schema);
    // There were six rows, and the commit removed the empty text: five are left, as many as the
    // map without the NaN has.
    EXPECT_EQ(PreferenceFile(path).ReadAll().size(), kept.size());
    EXPECT_EQ(PreferenceFile(path).ReadAll().at("int"), PreferenceFile::Value(8));
}

/// While it lives, no file of the process can grow past the size given.
class GrowthLimit {
public:
    // With the signal ignored, a write past the limit fails with an error that the database can
    // report; by default the signal would end the process.
    explicit GrowthLimit(std::uintmax_t bytes) : _signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_before);
        // Lowers the soft limit alone. The hard one stays, so the destructor may raise the soft
        // one again without special rights.
        const rlimit limit{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the limit and the signal's handling a second time, and perhaps too
    // early.
    GrowthLimit(const GrowthLimit&) = delete;
    ~GrowthLimit() {
        // The limit goes first: while it holds, the signal must stay ignored.
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _before{};
    void (*_signal)(int);
};

TEST_F(Storage, AFileOfTheEarlierKindWhoseRowsCannotBeMovedAsItOpensKeepsEveryValueAndMovesThemAtTheNextStart) {
    const std::string path = In("prefs.db");
    // What keeps the move from being written while it is held.
    const auto hindrances = std::to_array<std::pair<const char*, std::function<std::shared_ptr<void>()>>>({
        // The move writes about twice what the rows hold.
        {"a file that cannot grow", [&] { return std::make_shared<GrowthLimit>(std::filesystem::file_size(path)); }},
        {"a file that another holds locked",
         [&] {
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
             // Closing the connection when the pointer goes ends the transaction, and the lock
             // with it.
             return std::shared_ptr<void>(other, sqlite3_close);
         }},
    });
    const std::string text(1'000'000, 't');
    const char* unmoved = "rows could not be moved";
    for (const auto& [hindrance, hinder] : hindrances) {
        SCOPED_TRACE(hindrance);
        // The engine lets go of the file here, before it is deleted and replaced. The store opens
        // the new one at its first use further down.
        RestartEngine();
        // Messages add up over the rounds of the loop, so each round compares with the count at
        // its start.
        const int logged = Logged(unmoved);
        // The write-ahead log and its index go too, since a log left behind belongs to the old
        // database.
        for (const char* part : {"", "-wal", "-shm"}) Files::Delete(path + part);
        // Half a million zero bytes in hexadecimal are a million digits, which become the same
        // text as the one compared with.
        WriteEarlierFile(path, "('level', 42), ('text', replace(hex(zeroblob(500000)), '0', 't'))");
        {
            // Must be in place before the first read, which opens the file and tries to move the
            // rows.
            const std::shared_ptr<void> held = hinder();
            EXPECT_EQ(Prefs::GetInt("level"), 42);
            EXPECT_EQ(Prefs::GetString("text"), text);
            Prefs::SetInt("later", 1);
            RunFrames();
            EXPECT_EQ(Logged(unmoved), logged + 1);
            EXPECT_FALSE(HasRowNumbers(path)) << "the rows were moved";
        }
        // A commit that failed meanwhile is made up for.
        RunSeconds(6);
        EXPECT_EQ(FirstOf(path, "SELECT value FROM prefs WHERE key = 'later'"), "1");
        // The obstacle is gone, but the move is not tried again in this run: the earlier table
        // stays in use, and commits go into it.
        EXPECT_FALSE(HasRowNumbers(path));

        RestartEngine();
        EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"later", "level", "text"}));
        EXPECT_EQ(Prefs::GetString("text"), text);
        EXPECT_TRUE(HasRowNumbers(path)) << "the rows were not moved at the next start";
        RunFrames();
        // The move at the restart succeeded, so no second message was added.
        EXPECT_EQ(Logged(unmoved), logged + 1);
    }
}

TEST_F(Storage, TheFileKeepsFewOfThePagesThatTheStoreHoldsOnceItHasReadThem) {
    constexpr int kTexts = 8;
    for (int i = 0; i < kTexts; ++i) Prefs::SetString(std::to_string(i), std::string(500'000, 'a'));
    RunFrames();
    RestartEngine();
    // Asking for the keys makes the store read the whole file, some four million bytes of text.
    EXPECT_EQ(Prefs::Keys().size(), std::size_t{kTexts});
    // The count covers what SQLite has allocated, not the store's own copies of the texts, so it
    // stays small unless pages are kept in the cache.
    EXPECT_LT(sqlite3_memory_used(), 512 * 1024) << "bytes that the database holds";
}

TEST_F(Storage, ADamagedPreferenceFileIsSetAside) {
    const std::string junk(8192, 'x');
    // Long enough to look like a file with content, but without the header of a database.
    Files::WriteText(In("prefs.db"), junk);
    // The damaged file gives no value, so the number read is 0 and 1 is written, into a new file
    // in its place.
    Prefs::SetInt("level", Prefs::GetInt("level") + 1);
    RunFrames();
    EXPECT_EQ(Logged("The preference file is damaged"), 1);
    EXPECT_EQ(Files::ReadText(In("prefs.db.damaged")), junk);
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("level"), 1);
}

TEST_F(Storage, AsynchronousFileWorkKeepsItsOrderAndReportsFailure) {
    // The folders on the way do not exist yet and are created by the write.
    Files::WriteTextAsync(In("a/b/log"), "1");
    Files::AppendTextAsync(In("a/b/log"), "2");
    // Queued behind the write and the append, so it must see the results of both.
    const auto text = Files::ReadTextAsync(In("a/b/log"));
    // The path is a folder by now, so the write has to fail. The error is kept in the task and
    // thrown when its result is asked for.
    const auto ontoFolder = Files::WriteTextAsync(In("a/b"), "3");
    RunFrames();
    EXPECT_EQ(text.Get(), "12");
    EXPECT_THROW(ontoFolder.Get(), FileError);
    // The folder inside is the one entry expected; a temporary file left by the failed write would
    // be a second.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(In("a")), {}), 1) << "the failed write left a file";
    EXPECT_THROW(Files::ReadBytes(In("missing")), FileError);
}

TEST(Digests, MatchThePublishedValues) {
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha256(Bytes()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Pictures, DecodeAsWellIntoTheRowsOfABiggerOne) {
    // The alpha values run from opaque to nothing, so colours multiplied by alpha on the way would
    // show. The fully transparent pixel is black already, because lossless WebP encoding may
    // change a colour that cannot be seen.
    const Bitmap picture{
        3, 2, {1, 2, 3, 255, 4, 5, 6, 128, 0, 0, 0, 0, 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 1}};
    std::uint8_t* output = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(picture.pixels.data(), 3, 2, 3 * 4, &output);
    const Bytes webP(output, output + size);
    // The encoder allocated this buffer, so it is freed by the library's own function once its
    // bytes are copied.
    WebPFree(output);
    // Room for five pixels in a row while the picture has three: 12 of the 20 bytes are filled and
    // 8 must stay as they were.
    constexpr std::size_t kRowBytes = 5 * 4;
    constexpr std::uint8_t kUntouched = 0xAA;
    // Both formats go through the same checks, as each has a decoder that must respect the wider
    // rows.
    for (const Bytes& encoded : {picture.EncodePng(), webP}) {
        Bytes rows(2 * kRowBytes, kUntouched);
        ASSERT_TRUE(Bitmap::DecodeInto(encoded, rows.data(), kRowBytes));
        for (int y = 0; y < 2; ++y) {
            const auto row = rows.begin() + y * std::ptrdiff_t{kRowBytes};
            EXPECT_TRUE(std::equal(row, row + 12, picture.At(0, y))) << encoded.size() << " row " << y;
            EXPECT_EQ(std::count(row + 12, row + kRowBytes, kUntouched), 8) << encoded.size() << " row " << y;
        }
        EXPECT_EQ(Bitmap::Decode(encoded)->pixels, picture.pixels);
    }
}

/// Too wide to share a texture with others, so it is read in bands as it goes to the device.
std::string BigPicture() { return ToString(Bitmap{700, 1, Bytes(2800, 255)}.EncodePng()); }

TEST_F(Storage, ABundleGivesItsTextsAndTexturesUntilItIsUnloaded) {
    Testing::WriteZip(In("good"), {{"level.json", "{}"},
                                   {"art.png", ToString(Bitmap{3, 2, Bytes(24, 255)}.EncodePng())},
                                   {"backdrop.png", BigPicture()}});
    const auto bundle = OpenBundle(In("good"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*bundle->FindText("level.json"), "{}");
    EXPECT_EQ(bundle->FindSprite("art.png").PixelSize().x, 3);
    EXPECT_EQ(bundle->FindSprite("backdrop.png").PixelSize().x, 700);
    // Empties the bundle even though the test still holds a pointer to it, so holders must expect
    // names and contents to go.
    Bundle::UnloadAll();
    EXPECT_TRUE(bundle->Names().empty());
}

TEST_F(Storage, ADamagedBundleGivesNoArchive) {
    Testing::WriteZip(In("good"), {{"level.json", "some content"}});
    const std::string good = Files::ReadText(In("good"));
    std::string huge = good;
    constexpr std::size_t kSizeInDirectoryEntry = 24;
    // The marker begins an entry of the archive's directory. The bytes are read from the lowest
    // up, as 0xFFFFFFF0, so the entry claims almost 4 GiB of content.
    huge.replace(huge.find("PK\1\2") + kSizeInDirectoryEntry, 4, "\xF0\xFF\xFF\xFF");

    Files::WriteText(In("empty"), "");
    Files::WriteText(In("junk"), std::string(500, 'j'));
    // Cuts into the record at the end of the archive, from which a reader finds the directory.
    Files::WriteText(In("truncated"), good.substr(0, good.size() - 30));
    // The length stays the same, so the structure is intact and only the entry's checksum gives
    // the change away.
    Files::WriteText(In("altered"), ReplaceAll(good, "some", "SOME"));
    Files::WriteText(In("huge"), huge);
    // A name that leads out of the bundle's own folder is reason enough to refuse the archive.
    Testing::WriteZip(In("escaping"), {{"../level.json", "{}"}});
    Testing::WriteZip(In("bad picture"), {{"art.webp", "RIFF"}});
    // Its header is sound, and its damage shows only once the rows after it are read.
    constexpr std::size_t kPngHeaderEnd = 33;
    // What is kept is the 8 bytes of the PNG signature and the 25 of the first chunk, which holds
    // the size.
    std::string bigAndCut = BigPicture();
    std::fill(bigAndCut.begin() + kPngHeaderEnd, bigAndCut.end(), 'j');
    // The text beside the picture is sound, yet the bundle is refused as a whole.
    Testing::WriteZip(In("bad big picture"), {{"level.json", "{}"}, {"backdrop.png", bigAndCut}});
    std::string smallAndCut = ToString(Bitmap{3, 2, Bytes(24, 255)}.EncodePng());
    std::fill(smallAndCut.begin() + kPngHeaderEnd, smallAndCut.end(), 'j');
    Testing::WriteZip(In("bad small picture"), {{"level.json", "{}"}, {"art.png", smallAndCut}});
    // The first name has no file at all and must give the same result as a damaged one.
    for (const char* name : {"missing", "empty", "junk", "truncated", "altered", "huge", "escaping", "bad picture",
                             "bad big picture", "bad small picture"}) {
        EXPECT_FALSE(OpenBundle(In(name))) << name;
    }
}

TEST_F(Storage, BundlesOpenSideBySideAndADamagedOneHoldsNoneBack) {
    const std::string picture = ToString(Bitmap{3, 2, Bytes(24, 255)}.EncodePng());
    Testing::WriteZip(In("first"), {{"art.png", picture}});
    Files::WriteText(In("junk"), std::string(500, 'j'));
    Testing::WriteZip(In("last"), {{"art.png", picture}});
    // All three are started before any frame runs, so the damaged one is under way between two
    // good ones, and all must finish.
    const auto first = StartTask(nullptr, Bundle::OpenAsync(In("first")));
    const auto damaged = StartTask(nullptr, Bundle::OpenAsync(In("junk")));
    const auto last = StartTask(nullptr, Bundle::OpenAsync(In("last")));
    ASSERT_TRUE(RunUntil([&] { return first.IsDone() && damaged.IsDone() && last.IsDone(); }));
    EXPECT_TRUE(first.Get());
    EXPECT_FALSE(damaged.Get());
    ASSERT_TRUE(last.Get());
    EXPECT_EQ(last.Get()->FindSprite("art.png").PixelSize().x, 3);
}

}  // namespace
}  // namespace Engine
