// libFuzzer over everything that reaches the game from outside: fuzz --target=NAME [libFuzzer's options].

#include <fstream>
#include <map>

#include "app/installation.h"
#include "brenic/admin/panels/remote_config_panel.h"
#include "brenic/core/json/brenic_json.h"
#include "brenic/data/remote_config/base_remote_config_manager.h"
#include "brenic/data/remote_config/rc.h"
#include "brenic/tools/cloud/key_table.h"
#include "brenic/tools/deeplink_manager.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "engine/text/rich_text.h"
#include "phone/help_center/html_reader.h"
#include "plix/level/list/level_info.h"
#include "plix/level/mechanisms/level_art.h"
#include "plix/services/game_data.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/zip.h"

namespace {

using namespace Engine;
using namespace Kleb::Brenic;
using Text = const std::string&;

// One folder for the whole run: the application's data, the seeds, and the bundle file that the
// inputs overwrite in turn.
const Testing::TemporaryFolder folder;

// Refusing bad text with JsonError is a proper outcome. Any other exception passes through and
// ends the run as a finding.
std::optional<JsonObject> ReadJson(Text text) {
    try {
        return BrenicJson::Deserialize(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

void FuzzJson(Text text) {
    if (const auto json = ReadJson(text)) BrenicJson::Uglify(BrenicJson::Prettify(BrenicJson::Serialize(*json)));
    try {
        BrenicJson::Deserialize<Tools::Cloud::CloudPrefsConfig>(text);
    } catch (const JsonError&) {
        // The one error that the typed reader may give.
    }
}

void FuzzLevelList(Text text) {
    // What the list writes must be readable again: `value()` throws on an empty result, and
    // nothing here catches it.
    if (const auto list = Plix::LevelList::FromJson(text)) Plix::LevelList::FromJson(list->ToJson()).value();
}

// Four pixels of four bytes make the 16 bytes.
std::string Png() { return ToString(Bitmap{2, 2, Bytes(16, 0xFF)}.EncodePng()); }

std::string BundlePath() { return folder.Path() / "fuzzed.bundle"; }

/// A level whose points all show the picture "a.png".
std::string SoundLevel() {
    const std::string picture = R"("picture":"a.png","pixelsPerUnit":1,"position":[0,0])";
    // Only the inner {} is filled, and the braces around it stay as text: "shadow":{{}} becomes
    // "shadow":{"picture":"a.png",...}. That is why the picture is passed twice.
    const std::string point =
        Format(R"({"name":"a",{},"weightedCenter":[0,0],"polygonPoints":[[0,0],[1,0],[0,1]],"shadow":{{}}})", picture,
               picture);
    return Format(
        R"({"creatorName":"a","levelTags":["PARK"],"easyLevelComplexityPercentage":25,"background":{{}},"points":[{}]})",
        picture, Join(std::vector(30, point), ","));
}

// Looks at the first four bytes only, so a damaged picture still reaches the picture readers.
bool LooksLikePicture(Text text) { return text.starts_with("\x89PNG") || text.starts_with("RIFF"); }

/// A picture's header, and its rows in bands, as a downloaded level's backdrop is read.
void ReadPicture(Text text) {
    const Bytes bytes = ToBytes(text);
    if (!Bitmap::ReadSize(bytes)) return;
    Bitmap::DeclaresOpaque(bytes);
    BandReader reader(bytes);
    while (reader.Next()) {
    }
}

/// The input is the archive; or, when it looks like JSON, the level inside a sound archive; or, when it looks like a
/// picture, the picture of a sound level.
void FuzzBundle(Text text) {
    if (text.starts_with('{')) {
        // The picture is a sound one here, so that the level's text is what gets tested.
        Testing::WriteZip(BundlePath(), {{"level.json", text}, {"a.png", Png()}});
    } else if (LooksLikePicture(text)) {
        ReadPicture(text);
        Testing::WriteZip(BundlePath(), {{"level.json", SoundLevel()}, {"a.png", text}});
    } else {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is opened below.
        std::ofstream(BundlePath(), std::ios::binary) << text;
    }
    const auto bundle = Bundle::Open(BundlePath());
    if (!bundle) return;
    if (SceneObject* art = Plix::LoadLevelArt(*bundle, "fuzzed", nullptr)) art->DestroyImmediately();
    // All inputs run in one process and share one bundle path, so the objects and bundles of this
    // one must be gone before the next.
    World::Get().EndFrame();
    World::Get().FreeDestroyed();
    Bundle::UnloadAll();
}

std::vector<std::string> BundleSeeds() {
    // Run for the archive that it leaves at BundlePath(), which is read back as a seed. The three
    // seeds take one branch of FuzzBundle each: level, archive and picture.
    FuzzBundle(SoundLevel());
    return {SoundLevel(), Testing::ReadFile(BundlePath()), Png()};
}

/// The input is the cache's text; its values then go through the game's own readers.
void FuzzRemoteValues(Text text) {
    try {
        // Replaces the whole dictionary, so values of an earlier input don't mix with these.
        // std::invalid_argument is the one refusal allowed.
        Admin::RemoteConfigPanel::ModifiedParametersDict() = GameData::Internal::DeserializeValues(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (const auto& [key, value] : Admin::RemoteConfigPanel::ModifiedParametersDict()) {
        GameData::Internal::BaseRemoteConfigManager::Instance().GetConditionalValue(value);
    }
    Plix::GameData::AssignValues();
}

void FuzzCloudCopy(Text text) {
    const auto json = ReadJson(text);
    if (!json) return;
    // A new table for each input, so a failure can be repeated from that input alone.
    Tools::Cloud::KeyTable table;
    table.PrepareDataEntryRules(Tools::Cloud::CloudPrefsConfig::Instance());
    table.Merge(json->DictValue());
    table.ChangesAgainst(json->DictValue(), false);
}

void FuzzHtml(Text text) {
    Phone::ReadHtml(text);
    RichText::Parse(text, true);
}

// `seeds` is a function, not a list, because the table of targets is built before main, when the
// engine is not yet open to load resources or write bundles.
struct Target {
    void (*run)(Text);
    std::function<std::vector<std::string>()> seeds;
};

std::function<std::vector<std::string>()> Seed(std::string text) {
    // Captures a copy, as the parameter is gone by the time the seeds are asked for.
    return [text] { return std::vector{text}; };
}

std::function<std::vector<std::string>()> SeedResource(std::string name) {
    return [name] { return std::vector{Resources::LoadText(name)}; };
}

const std::map<std::string, Target> kTargets = {
    {"json", {FuzzJson, SeedResource("CloudPrefsConfig.json")}},
    {"level_list", {FuzzLevelList, SeedResource("BuiltInLevelList.json")}},
    {"bundle", {FuzzBundle, BundleSeeds}},
    {"remote_values", {FuzzRemoteValues, [] { return Split(Resources::LoadText("BrenicRemoteDefaults.txt"), "\n"); }}},
    {"cloud_copy",
     {FuzzCloudCopy, Seed(R"({"PLIX_RegularLevel":7,"PLIX_Hint":"3","BRX.Progress":1.5,"BRX.FirstOpen":"a"})")}},
    {"deep_link",
     {[](Text url) { Tools::DeeplinkManager::ParseAbsoluteURL(url); }, Seed("vondrel://store/event?id=1&b=2")}},
    {"html",
     {FuzzHtml,
      Seed(R"(<p>A &amp; <a href="https://a.example">b</a><br><img src="c"><b>&#233;</b></p><color=#FF0000>)")}},
};

// Set once by LLVMFuzzerInitialize, before the first input, and read for every input.
const Target* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string option = *argc > 1 ? (*argv)[1] : "";
    // "--target=json" gives "json". An unknown name, or no argument at all, makes `at` throw, so
    // past this line argv[1] exists and can be replaced.
    target = &kTargets.at(ReplaceAll(option, "--target=", ""));
    App::DeclareSettings();
    Application::Open(folder.Path() / "data");
    Console::SetQuiet(true);
    GameData::RemoteConfigManager::EarlyInit();
    // Exit handlers run in reverse order, so this comes before the destruction of statics built
    // earlier, such as `folder`.
    std::atexit(ResetStatics);

    // The folder of seeds takes the option's place on the command line, and so becomes the corpus.
    static std::string corpus = folder.Path() / "corpus";
    // `corpus` is static because argv[1] will point into its characters, which libFuzzer reads
    // after this function has returned.
    std::filesystem::create_directory(corpus);
    // Runs after Application::Open, which the seeds need, and names the files 1, 2, 3 and so on.
    for (int i = 0; Text seed : target->seeds()) std::ofstream(Format("{}/{}", corpus, ++i), std::ios::binary) << seed;
    (*argv)[1] = corpus.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Copies the bytes into a string that lives for the call; zero bytes are kept, as the length
    // comes from `size`.
    target->run({data, data + size});
    return 0;
}
