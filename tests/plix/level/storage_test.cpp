#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/storage/files.h"
#include "plix/gameplay/data/user_data.h"
#include "plix/level/storage/aws_controller.h"
#include "plix/services/strings.h"
#include "plix/services/timer.h"
#include "support/process.h"
#include "support/running_phone.h"

namespace Plix {
namespace {

constexpr const char* kKey = Strings::AwsPaths::AWSTestFile;

class Storage : public Testing::RunningPhone {
protected:
    void Start(const SettingValues& settings = {}) {
        Restart(settings);
        SceneObject* object = SceneObject::Create("Storage");
        object->AddComponent<Timer>();
        client = object->AddComponent<AWSController>();
        client->Init();
        RunSeconds(1);
    }

    template <class T>
    auto Await(Task<T> task) {
        const Future<T> result = StartTask(client, std::move(task));
        EXPECT_TRUE(RunUntil([&] { return result.IsDone(); }, 200));
        return result.Get();
    }

    AWSController* client = nullptr;
};

TEST_F(Storage, EveryFailureOfEitherRouteIsAResult) {
    using enum DownloadResult;
    struct Case {
        const char* fault;
        DownloadResult delivery, bucket;
    };
    const Case cases[] = {
        {"none", Success, Success}, {"no_etag", Success, Success},   {"wrong_etag", Null, Null},
        {"404", Null, Faulted},     {"truncated", Faulted, Faulted}, {"stall", Cancelled, Faulted},
        {"empty", Null, Null},
    };
    Start();
    for (const auto& [fault, delivery, bucket] : cases) {
        Settings::Set("server.cdn.fault", fault);
        Settings::Set("server.storage.fault", fault);
        for (const bool isDirect : {false, true}) {
            UserData::UseS3Direct.Set(isDirect);
            const DownloadInfo download = Await(client->DownloadFile(kKey, false));
            EXPECT_EQ(download.result, isDirect ? bucket : delivery) << fault << " " << isDirect;
            EXPECT_EQ(download.data.empty(), download.result != Success);
        }
    }
    EXPECT_EQ(Logged("admin/test/test.txt. Http status code: NotFound"), 1);
    EXPECT_EQ(Logged("MD5 hash mismatch for: admin/test/test.txt"), 2);
    EXPECT_EQ(Await(client->DownloadFile("", false)).result, Faulted);
}

TEST_F(Storage, RepeatsAServerErrorThreeTimesAndSharesItsCredentials) {
    Start({{"server.storage.fault", "503"}, {"server.cdn.fault", "404"}});
    ASSERT_TRUE(RunUntil([&] { return Logged("S3 connection is failed."); }));
    EXPECT_EQ(Requests("storage").size(), 4u);
    EXPECT_TRUE(client->isCloudFrontConnectionSuccessful) << "any answer shows that the route works";

    Settings::Set("server.storage.fault", "none");
    EXPECT_TRUE(Await(client->CheckS3Connectivity()));
    EXPECT_EQ(Requests("identity").size(), 2u);

    Background(3600);
    EXPECT_TRUE(Await(client->CheckS3Connectivity()));
    EXPECT_EQ(Requests("identity").size(), 3u) << "expired credentials are replaced";
}

TEST_F(Storage, TimesTwoDownloadsOfOneLevelApart) {
    Start({{"server.cdn.latency", "2"}});
    StartTask(client, client->DownloadFile(kKey, true));
    Await(client->DownloadFile(kKey, true));
    EXPECT_EQ(Logged("Time process name is duplicated: test.txtR"), 1);
    EXPECT_EQ(UserData::DownloadedLevelCount(), 2);
    EXPECT_NEAR(UserData::DownloadLevelTimeAvg(), 2, 0.11);
    EXPECT_FALSE(Timer::IsMultipleTimeActive("test.txtR"));
}

TEST_F(Storage, WorksAgainstAnIndependentServer) {
    const Testing::TemporaryFolder folder;
    const Testing::Process server({Testing::SourceFolder() / "node_modules/.bin/s3rver", "--directory", folder.Path(),
                                   "--address", "127.0.0.1", "--port", "0", "--configure-bucket", "vondrel-content"},
                                  folder.Path() / "output.txt");
    const std::string banner = "listening on 127.0.0.1:";
    ASSERT_TRUE(server.WaitForOutput(banner)) << server.Output();
    const std::string address = Format("http://127.0.0.1:{}", std::stoi(Split(server.Output(), banner).at(1)));
    Start({{"address.storage", address},
           {"address.cdn", address + "/vondrel-content/"},
           {"server.identity.access_key", "S3RVER"},
           {"server.identity.secret_key", "S3RVER"}});

    const std::string path = dataFolder.Path() / "upload.txt";
    const std::string key = "admin/logs/LOG_2030-01-01T10:00:00.txt";
    Files::WriteText(path, "a line\n");
    Await(client->UploadFileToS3Async(path, key));
    ASSERT_EQ(Logged("File uploaded successfully to S3. " + key), 1) << Join(consoleLines, "\n");

    for (const bool isDirect : {false, true}) {
        UserData::UseS3Direct.Set(isDirect);
        EXPECT_EQ(ToString(Await(client->DownloadFile(key, false)).data), "a line\n");
    }
    EXPECT_THAT(Await(client->GetLastModifiedAsync(key)), testing::MatchesRegex("20..-..-..T..:..:..Z"));
    EXPECT_EQ(Await(client->GetLastModifiedAsync("missing")), "");
}

}  // namespace
}  // namespace Plix
