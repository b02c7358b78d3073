#include "engine/core/workers.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "phone/kit/java_stub.h"
#include "phone/kit/system_sheet.h"
#include "support/running_phone.h"

namespace Phone {
namespace {

using Kit = Testing::RunningPhone;

// The name counts twice: calls to stubs made with it are read back as Journal("gallery", ...), and
// its faults are set under "fault.gallery".
constexpr Service kGallery("gallery");

TEST_F(Kit, JavaCallsAreTypedJournalledAndMasked) {
    JavaStub(kGallery, "test.Echo").Method("echo", [](const JavaArgs& args) { return args.at(0); }).Register();
    const JavaClass echo("test.Echo");
    EXPECT_EQ(echo.CallStatic<int>("echo", 3, "key=" + Settings::Get("geolocation.key"), Bytes(9), nullptr), 3);
    // The journal keeps numbers and null as they are, but the value of a secret setting becomes
    // "***" and nine bytes become their count.
    EXPECT_EQ(Journal("gallery", "echo").at(0), nlohmann::json::parse(R"([3, "key=***", "<9 bytes>", null])"));

    // The stub hands back the int 3, so asking for a string fails on the type of the answer, not
    // on the call.
    EXPECT_THROW(echo.CallStatic<std::string>("echo", 3), JavaException);
    EXPECT_THROW(echo.CallStatic("missing"), JavaException);
    // Echoing nullptr is a valid call that yields a null object; what throws is the call made on
    // that object.
    EXPECT_THROW(echo.CallStatic<JavaObject>("echo", nullptr).Call("toString"), JavaException);
    EXPECT_THROW(JavaClass("test.Missing"), JavaException);
}

TEST_F(Kit, AJavaCallTakesOverATextHandedToItAndCopiesOneThatIsKept) {
    const char* seen = nullptr;
    JavaStub(kGallery, "test.Hold")
        .Method("hold", [&](const JavaArgs& args) { seen = std::get<std::string>(args.at(0).Value()).data(); })
        .Register();
    const JavaClass hold("test.Hold");
    // At this length the text lives on the heap, so a move keeps its address. A short text could
    // sit inside the string object itself, and its address would change even when moved.
    std::string text(100'000, 't');
    const char* held = text.data();
    hold.CallStatic("hold", text, 1);
    EXPECT_NE(seen, held);
    EXPECT_EQ(text, std::string(100'000, 't')) << "a text that the caller keeps is copied";
    hold.CallStatic("hold", std::move(text), 1);
    EXPECT_EQ(seen, held) << "one handed over is moved";
}

TEST_F(Kit, AFaultForOneCallOverridesThatOfItsService) {
    Settings::Set("fault.gallery", "hang");
    // The setting for one call wins over that of the service: "works" is answered although the
    // gallery hangs, "other" inherits the hang and stays silent, and "breaks" throws.
    Settings::Set("fault.gallery.works", "none");
    Settings::Set("fault.gallery.breaks", "throw");
    std::vector<std::string> answers;
    for (const std::string call : {"works", "other"}) {
        // An answer that arrived on the main thread would record "main thread" in place of its
        // name, so the one comparison below checks both the caller and the thread.
        kGallery.AnswerOnUiThread(call, [&, call] { answers.push_back(IsMainThread() ? "main thread" : call); });
    }
    RunSeconds(1);
    EXPECT_EQ(answers, std::vector<std::string>{"works"});
    EXPECT_THROW(kGallery.Enter("breaks"), JavaException);
    EXPECT_THROW(Settings::Set("fault.galery", "hang"), SettingError);
}

TEST_F(Kit, SheetsStackPauseTheApplicationAndCloseOneAtATime) {
    int pressed = 0;
    SystemSheet::Show(
        {.name = "Lower", .buttons = {{"Ok", "OK", [&] { ++pressed; }}}, .onBack = [] {}, .pausesApplication = true});
    SystemSheet::Show({.name = "Upper", .title = "Upper", .onBack = [] {}});
    TapObject("Ok");
    EXPECT_EQ(pressed, 0) << "the upper sheet let a tap through";
    PressBack();
    EXPECT_FALSE(Shown("Upper"));
    // Back closed only the upper sheet, which asks for no pause. The lower one does, and it is
    // still open.
    EXPECT_TRUE(Application::IsPaused());
    TapObject("Ok");
    RunFrames();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(Application::IsFocused());
}

TEST_F(Kit, AGameAlarmGoesOffWhenDueAndAgainAfterItsRepeat) {
    Settings::Set("permission.notifications", "granted");
    const auto module = JavaClass("com.plix.notificationmodule.notificationClass").CallStatic<JavaObject>("instance");
    const auto schedule = [&](int id, int delaySeconds, int showings) {
        module.Call("ScheduleNotification", id, "Title", "Text", delaySeconds, showings, 0, 3, "channel", 3, "", "", "",
                    false);
    };
    const auto shown = [&] {
        std::vector<int> ids;
        for (const nlohmann::json& entry : Journal("game_notifications", "displayed")) ids.push_back(entry.at("id"));
        return ids;
    };
    // Alarm 1 is due at 2 s and again at 5 s, alarm 2 at 4 s. The journal is read at 1.5, 2.5, 4.5
    // and 5.5 s, half a second away from any due time.
    schedule(1, 2, 2);
    schedule(2, 4, 1);
    RunSeconds(1.5);
    EXPECT_TRUE(shown().empty());
    RunSeconds(1);
    EXPECT_EQ(shown(), std::vector{1});
    // The repeat of the first comes a second after the second.
    RunSeconds(2);
    EXPECT_EQ(shown(), (std::vector{1, 2}));
    RunSeconds(1);
    EXPECT_EQ(shown(), (std::vector{1, 2, 1}));
    module.Call("CancelAllNotifications", std::vector<int>{1, 2});
    schedule(3, 1, 1);
    RunSeconds(2);
    EXPECT_EQ(shown(), (std::vector{1, 2, 1, 3}));
}

TEST_F(Kit, ThePhoneKeepsItsIdentityAndRefusesImpossibleFacts) {
    const std::string id = Device::Get().uniqueIdentifier;
    Restart({{"screen", "2048x2732"}, {"safe_area", "0,80,0,40"}});
    EXPECT_EQ(Device::Get().uniqueIdentifier, id);
    // The second inset lowers the upper bound, 2732 - 80 = 2652, and the fourth raises the lower
    // bound to 40.
    EXPECT_EQ(Screen::Get().SafeArea(), (Rect{{0, 40}, {2048, 2652}}));
    for (const char* assignment :
         {"screen=1080", "screen=0x0", "time=soon", "time_zone=Mars/Olympus", "device.id=../x"}) {
        EXPECT_THROW(Settings::Assign(assignment), SettingError) << assignment;
    }
}

}  // namespace
}  // namespace Phone
