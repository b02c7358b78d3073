/*
 * Holds the level art reader to the behaviour of a plain document lookup, and then checks its
 * error messages, its use of memory and its loading from bundles. ReadThroughReader and
 * ReadThroughDocument both turn a text into one description or the word "unreadable", so a case
 * needs no expected value of its own. Point, Level and Points build the texts by appending fields
 * to complete ones, which relies on a repeated key taking its later value. The bundle tests pack
 * such a text into a zip and read it on a worker and directly.
 */
#include "plix/level/mechanisms/level_art.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "plix/services/read_json.h"
#include "support/running_engine.h"
#include "support/zip.h"

namespace Plix {
namespace {

/// Every field of the file, so that two reads compare as text.
std::string Describe(const LevelArtFile& file) {
    using Json = nlohmann::ordered_json;
    // Floats are widened exactly and printed so that different values give different text. Even
    // the sign of -0.0 shows up in a comparison.
    const auto pair = [](Vec2 value) { return Json::array({value.x, value.y}); };
    const auto picture = [](const PictureSource& source) {
        return Json::array({source.picture, source.pixelsPerUnit});
    };
    Json points = Json::array();
    for (const PointSource& point : file.points) {
        Json corners = Json::array();
        for (const Vec2 corner : point.polygonPoints) corners.push_back(pair(corner));
        // A missing shadow is written as null and a present one as an array, so the two cannot be
        // mistaken for each other.
        points.push_back(
            {point.name, pair(point.position), point.rotation, picture(point.picture), point.rotationStatus,
             point.atlasRotation, pair(point.weightedCenter), corners,
             point.shadow ? Json::array({picture(point.shadow->picture), pair(point.shadow->position)}) : Json()});
    }
    return Json::array(
               {file.creatorName, file.easyLevelComplexityPercentage, file.levelTags, picture(file.background), points})
        .dump();
}

std::string ReadThroughReader(std::string_view text) {
    try {
        return Describe(LevelArtFile::Read(text));
    } catch (const std::runtime_error&) {
        // Only runtime errors count as a refusal. The library's own exceptions are not of that
        // type, so one that leaked out of the reader would fail the test instead of passing as
        // unreadable.
        return "unreadable";
    }
}

/// The file as looking its fields up in the library's document reads it, which the reader must match.
std::string ReadThroughDocument(std::string_view text) {
    using Json = nlohmann::json;
    // Elements after the second are ignored. A list that is too short, or a pair that is an
    // object, throws here and makes the whole text unreadable.
    const auto readPair = [](const Json& pair) { return Vec2(pair.at(0).get<float>(), pair.at(1).get<float>()); };
    const auto readPicture = [](const Json& source) {
        const std::string name = source.at("picture");
        const float pixelsPerUnit = source.at("pixelsPerUnit");
        return PictureSource{name, pixelsPerUnit};
    };
    LevelArtFile file;
    try {
        Json source = Json::parse(text);
        // This has to come before the lookups, because converting a real beyond an int's range to
        // int is undefined.
        ClampReals(source);
        // With value() a missing field takes the default, but a field of another type still
        // throws. The fields read with at() are required, so for them absence throws too.
        file.creatorName = source.value("creatorName", "");
        file.easyLevelComplexityPercentage = source.value("easyLevelComplexityPercentage", 0);
        file.levelTags = source.value("levelTags", std::vector<std::string>());
        file.background = readPicture(source.at("background"));
        // Null walks as nothing and an object as its values in key order. A number or string walks
        // as one element, itself, which then fails in the lookups below.
        for (const Json& entry : source.at("points")) {
            PointSource& point = file.points.emplace_back();
            point.position = readPair(entry.at("position"));
            point.name = entry.value("name", "Item");
            point.rotation = entry.value("rotation", 0.0f);
            point.picture = readPicture(entry);
            point.rotationStatus = entry.value("rotationStatus", "");
            point.atlasRotation = entry.value("atlasRotation", 0.0f);
            point.weightedCenter = readPair(entry.at("weightedCenter"));
            // Keys sort by their bytes, so an outline keyed z, a, é, Z and a again gives the
            // corners of Z, a, z and é, with the later value for a.
            for (const Json& corner : entry.value("polygonPoints", Json::array())) {
                point.polygonPoints.push_back(readPair(corner));
            }
            // A key that is present with null is not the same as no key: it goes on to
            // readPicture, which throws.
            if (const auto shadow = entry.find("shadow"); shadow != entry.end()) {
                point.shadow = std::make_shared<ShadowSource>(
                    ShadowSource{readPicture(*shadow), readPair(shadow->at("position"))});
            }
        }
    } catch (const Json::exception&) {
        return "unreadable";
    }
    return Describe(file);
}

/// A whole point, with these fields in place of its own.
std::string Point(const std::string& fields = "") {
    // The closing brace is left off so that further fields can follow. With "name":"first"
    // appended the object holds two names, and the later one counts.
    std::string point = R"({"name":"kite","position":[-3.2,7.5],"rotation":20,"picture":"item.webp",)"
                        R"("pixelsPerUnit":200,"rotationStatus":"InAtlasRotation","atlasRotation":0,)"
                        R"("weightedCenter":[0.05,0.1],"polygonPoints":[[-0.5,0.4],[0.5,0.4],[0,-0.5]],)"
                        R"("shadow":{"picture":"shadow.webp","pixelsPerUnit":50,"position":[0,-0.1]})";
    return point + (fields.empty() ? "" : "," + fields) + "}";
}

/// A whole level of these points, with these fields in place of its own.
std::string Level(const std::string& points, const std::string& fields = "") {
    // The points are pasted in as raw text, so a caller can pass a number, null or an object where
    // an array belongs.
    return R"({"creatorName":"Vondrel Studio","levelTags":["PARK","SUMMER"],"easyLevelComplexityPercentage":25,)"
           R"("background":{"picture":"background.webp","pixelsPerUnit":150},"points":)" +
           points + (fields.empty() ? "" : "," + fields) + "}";
}

// The first point stays whole and the second takes the fields, which is why the error paths
// further down begin with points.1.
std::string Points(const std::string& fields) { return "[" + Point() + "," + Point(fields) + "]"; }

TEST(LevelArtFile, ReadsWhatTheFieldsLookedUpInADocumentWouldGive) {
    // Some results worth knowing: a rotation of 4e20 is clamped to 2147483647 before it becomes a
    // float, and a percentage of -3.7 is cut to -3. Only reals are clamped, so the whole number
    // 5000000000 wraps to 705032704 as an int. A boolean is taken as 1 or 0 where a number is
    // wanted.
    const std::vector<std::string> texts = {
        Level(Points("")), R"({"background":{"picture":"a","pixelsPerUnit":1},"points":[]})",
        // A key given again takes the later value, whatever the earlier one was.
        Level(Points(""), R"("background":{"picture":5},"background":{"picture":"b","pixelsPerUnit":2})"),
        Level(Points(""), R"("background":{"picture":"b","pixelsPerUnit":2},"background":{"picture":"c"})"),
        Level(Points(R"("name":3,"name":"later","position":"x","position":[1,2])")),
        Level(Points(R"("shadow":3,"shadow":{"picture":"s","pixelsPerUnit":1,"position":[4,5]})")),
        Level(Points(R"("shadow":{"picture":"s","pixelsPerUnit":1,"position":[4,5]},"shadow":{"picture":"s"})")),
        Level(Points(R"("polygonPoints":[[1,2],[3,4]],"polygonPoints":[[5,6]])")),
        Level("3", R"("points":)" + Points("")), Level(Points(""), R"("points":null)"),
        Level(Points(""), R"("levelTags":["PARK",3],"levelTags":["BEACH"])"),
        // Numbers of every kind, converted as for an int or a float field, reals past an int's range clamped.
        Level(Points(R"("rotation":4e20,"atlasRotation":true,"pixelsPerUnit":12345678901,"position":[-1e300,-0.0])")),
        Level(Points(R"("weightedCenter":[18446744073709551615,false])"), R"("easyLevelComplexityPercentage":-3.7)"),
        Level(Points(""), R"("easyLevelComplexityPercentage":5000000000)"),
        Level(Points(""), R"("easyLevelComplexityPercentage":true)"), Level(Points(""), R"("creatorName":"\u00e9\n")"),
        // Values of another type, and fields that are missing.
        Level(Points(""), R"("creatorName":null)"), Level(Points(""), R"("creatorName":["x"])"),
        Level(Points(""), R"("easyLevelComplexityPercentage":"25")"), Level(Points(""), R"("levelTags":null)"),
        Level(Points(""), R"("levelTags":{"a":"PARK"})"), Level(Points(""), R"("levelTags":[["PARK"]])"),
        Level(Points(""), R"("background":[])"), Level(Points(""), R"("background":{"picture":"a"})"),
        Level(Points(R"("position":[1])")), Level(Points(R"("position":{"0":1,"1":2})")),
        Level(Points(R"("position":["1",2])")), Level(Points(R"("position":[null,2])")),
        Level(Points(R"("weightedCenter":[[1],2])")), Level(Points(R"("rotation":null)")),
        Level(Points(R"("rotation":"1")")), Level(Points(R"("name":null)")), Level(Points(R"("rotationStatus":1)")),
        Level(Points(R"("pixelsPerUnit":"200")")), Level(Points(R"("shadow":null)")), Level(Points(R"("shadow":[])")),
        Level(Points(R"("shadow":{"picture":"s","pixelsPerUnit":1})")), Level(Points(R"("polygonPoints":5)")),
        Level(Points(R"("polygonPoints":"ab")")), Level(Points(R"("polygonPoints":[[1,2],5])")),
        Level(Points(R"("polygonPoints":[[1,2],{}])")), Level("[" + Point() + ",3]"), Level("[" + Point() + ",[]]"),
        Level("3"), Level(R"("x")"), Level("[{}]"), R"({"creatorName":"a","points":[]})",
        // A collection is broken by its first broken value, whatever follows it, until a later key replaces it.
        Level("[" + Point() + ",3,{}," + Point() + "]"), Level("[{},3]", R"("points":)" + Points("")),
        Level(Points(R"("polygonPoints":[[1,2],3,[3,4]],"polygonPoints":[[5,6]])")),
        // Collections that walk as a collection of nothing, or as an object's values in the order of their keys.
        Level(Points(R"("polygonPoints":null)")), Level(Points(R"("polygonPoints":{})")), Level("null"), Level("{}"),
        Level(Points(R"("polygonPoints":{"z":[1,2],"a":[3,4],"\u00e9":[5,6],"Z":[7,8],"a":[9,10]})")),
        Level(R"({"b":)" + Point() + R"(,"a":)" + Point(R"("name":"first")") + R"(,"b":)" + Point(R"("name":"later")") +
              "}"),
        Level(R"({"b":3,"a":)" + Point() + R"(,"b":)" + Point() + "}"),
        Level(R"({"b":)" + Point() + R"(,"a":)" + Point() + R"(,"b":3})"),
        Level(Points(R"("polygonPoints":{"a":[1,2],"b":5})")),
        // Whatever else the text holds is passed over, however it nests, and keys are read as their text says.
        Level(Points(R"("extra":{"position":"x","points":[[{"name":1}]]},"position":[1,2,{"x":[]},"y"])"),
              R"("points2":{"background":3},"x":[[[]]])"),
        Level(Points(R"("n\u0061me":"escaped","rotationStatus":"Sideways")"),
              R"("levelTags":["PARK","NOT_A_CATEGORY"])"),
        // Texts that are no JSON object.
        "", "[]", R"("level")", "3", Level(Points("")) + " x", Level(Points("")).substr(0, 200),
        Level(Points(R"("rotation":1e400)")), "{\"creatorName\":\"\xff\"}", Level(Points("")) + "  \n"};
    // The text is printed on a mismatch, since the cases carry no names.
    for (const std::string& text : texts) EXPECT_EQ(ReadThroughReader(text), ReadThroughDocument(text)) << text;
}

TEST(LevelArtFile, SaysWhatIsMissingOrOfAnotherType) {
    // The message holds the path of keys and indexes from the root to the first broken value. A
    // pair that is too short is named itself, as in position, while a wrong element is named by
    // its index: polygonPoints.1.1 is the second number of the second corner.
    const std::pair<std::string, const char*> cases[] = {
        {Level(Points(R"("shadow":{"picture":"s","pixelsPerUnit":1,"position":[4]})")), "points.1.shadow.position"},
        {Level(R"({"b":3,"a":)" + Point() + "}"), "points.b"},
        {Level(Points(R"("polygonPoints":[[1,2],[3,"4"]])")), "points.1.polygonPoints.1.1"},
        {Level("[" + Point() + ",3,[],{}]"), "points.1"},
        {Level(Points(R"("polygonPoints":[[1,2],{},5])")), "points.1.polygonPoints.1"},
        {R"({"points":[]})", "background"},
        {"[3]", "no object"},
        {"{", "parse error"}};
    for (const auto& [text, expected] : cases) {
        try {
            LevelArtFile::Read(text);
            // Reached only when the read did not throw, which is the failure this loop looks for.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            // Only part of the message is compared, so its other words may change as long as the
            // path or reason stays in it.
            EXPECT_THAT(error.what(), testing::HasSubstr(expected));
        }
    }
}

TEST(LevelArtFile, HoldsOneRecordForEachPointAndKey) {
    // Just past a power of two, where a vector that grows by steps would have made room for nearly twice as many.
    constexpr int kPoints = 32'769;
    std::string points = "[";
    for (int i = 0; i < kPoints; ++i) points += (i ? "," : "") + Point();
    const LevelArtFile file = LevelArtFile::Read(Level(points + "]"));
    EXPECT_EQ(file.points.size(), kPoints);
    // The size alone would not show wasted room. Doubling would end at 65,536 places for these
    // 32,769 points, so equality means the room matches the count.
    EXPECT_EQ(file.points.capacity(), kPoints);

    // A key given again keeps one value in its first place, the later one.
    std::string keyed = R"({"b":)" + Point();
    // Key b comes first in the text and a is then repeated a thousand times, so 1001 values are
    // read for only two that last.
    for (int i = 0; i < 1000; ++i) keyed += R"(,"a":)" + Point(Format(R"("name":"a{}")", i));
    const LevelArtFile byKeys = LevelArtFile::Read(Level(keyed + "}"));
    // Fatal, because the next lines index the vector.
    ASSERT_EQ(byKeys.points.size(), 2u);
    // Points given as an object are walked in key order, so a precedes b although it was written
    // later, and a holds the last of its thousand values.
    EXPECT_EQ(byKeys.points[0].name, "a999");
    EXPECT_EQ(byKeys.points[1].name, "kite");
}

using LevelArt = Testing::RunningEngine;

TEST_F(LevelArt, ALevelReadOnAWorkerOutlivesItsBundlesUnloading) {
    const std::string path = dataFolder.Path() / "level";
    const std::string text = Level(Points(""));
    Testing::WriteZip(path, {{"level.json", text}});
    const std::shared_ptr<Bundle> bundle = Bundle::Open(path);
    ASSERT_TRUE(bundle);
    const Future<LevelArtSource> source = StartTask(nullptr, ReadLevelArtAsync(bundle, "level"));
    // The task has been started but not awaited, so the worker may still need the bundle's content
    // at this moment. Unloading must neither break the read nor take away what it gives.
    bundle->Unload();
    // The engine has to keep running for the task to finish, so the test cannot simply block on
    // the future.
    ASSERT_TRUE(RunUntil([&] { return source.IsDone(); }));
    ASSERT_TRUE(source.Get());
    EXPECT_EQ(Describe(*source.Get()), Describe(LevelArtFile::Read(text)));
}

TEST_F(LevelArt, AnUnreadableLevelIsLoggedAndGivesNothing) {
    // Two kinds of damage: a text cut off after 100 characters, which does not parse, and a
    // well-formed one whose position is null.
    for (const std::string& text : {Level(Points("")).substr(0, 100), Level(Points(R"("position":null)"))}) {
        const std::string path = dataFolder.Path() / "level";
        Testing::WriteZip(path, {{"level.json", text}});
        const std::shared_ptr<Bundle> bundle = Bundle::Open(path);
        ASSERT_TRUE(bundle);
        // The count is taken anew in each round, because the second round uses the same name and
        // would otherwise see the messages of the first.
        const int logged = Logged("Level asset is unreadable: broken");
        const Future<LevelArtSource> source = StartTask(nullptr, ReadLevelArtAsync(bundle, "broken"));
        ASSERT_TRUE(RunUntil([&] { return source.IsDone(); }));
        EXPECT_FALSE(source.Get()) << text;
        // Exactly one more message: a failure logged both on the worker and on its return would be
        // caught here.
        EXPECT_EQ(Logged("Level asset is unreadable: broken"), logged + 1) << text;
        // The direct way of loading must refuse the same text with the same message, which brings
        // the count to two more than before.
        EXPECT_FALSE(LoadLevelArt(*bundle, "broken", nullptr)) << text;
        EXPECT_EQ(Logged("Level asset is unreadable: broken"), logged + 2) << text;
    }
}

}  // namespace
}  // namespace Plix
