/*
 * Exercises the storage client by itself on a running phone, without the rest of the game. Start
 * builds a fresh client with the given settings, and Await runs frames until one of its tasks has
 * a result, so a test reads as plain steps. Downloads take one of two routes, the delivery network
 * or the bucket itself, which UseS3Direct selects. The earlier tests plant faults in a simulated
 * server; the last two talk to real server processes on loopback, one for storage and one for TLS.
 */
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
    // Can be called repeatedly in one test: each call restarts the phone and replaces client. The
    // Timer is added before the client, whose downloads are timed through it.
    void Start(const SettingValues& settings = {}) {
        Restart(settings);
        SceneObject* object = SceneObject::Create("Storage");
        object->AddComponent<Timer>();
        client = object->AddComponent<AWSController>();
        client->Init();
        RunSeconds(1);
    }

    // The task makes progress as frames run, so they have to be run here before the result is
    // read. The limit of 200 seconds leaves room for a stalled transfer.
    template <class T>
    auto Await(Task<T> task) {
        const Future<T> result = StartTask(client, std::move(task));
        EXPECT_TRUE(RunUntil([&] { return result.IsDone(); }, 200));
        return result.Get();
    }

    // Belongs to its scene object; null until Start.
    AWSController* client = nullptr;
};

// Each fault is tried on both routes, and the table gives the expected result of each. A missing
// object, for example, is Null from the delivery route and Faulted from the bucket.
TEST_F(Storage, EveryFailureOfEitherRouteIsAResult) {
    using enum DownloadResult;
    struct Case {
        const char* fault;
        DownloadResult delivery, bucket;
    };
    const Case cases[] = {
        {"none", Success, Success},
        {"no_etag", Success, Success},
        {"wrong_etag", Null, Null},
        {"server_etag", Success, Success},
        {"multipart_etag", Success, Success},
        {"gzip", Success, Success},
        {"404", Null, Faulted},
        {"truncated", Faulted, Faulted},
        {"stall", Cancelled, Faulted},
        {"empty", Null, Null},
    };
    std::string content;
    Start();
    for (const auto& [fault, delivery, bucket] : cases) {
        Settings::Set("server.cdn.fault", fault);
        Settings::Set("server.storage.fault", fault);
        for (const bool isDirect : {false, true}) {
            UserData::UseS3Direct.Set(isDirect);
            const DownloadInfo download = Await(client->DownloadFile(kKey, false));
            EXPECT_EQ(download.result, isDirect ? bucket : delivery) << fault << " " << isDirect;
            // What the first case brings is the object itself.
            if (content.empty()) content = ToString(download.data);
            if (download.result == Success) EXPECT_EQ(ToString(download.data), content) << fault << " " << isDirect;
            EXPECT_EQ(download.data.empty(), download.result != Success);
        }
    }
    EXPECT_EQ(Logged("admin/test/test.txt. Http status code: NotFound"), 1);
    EXPECT_EQ(Logged("MD5 hash mismatch for: admin/test/test.txt"), 2);
    EXPECT_EQ(Logged("ETag is not a digest of the body, so it is not tested: admin/test/test.txt"), 6);
    EXPECT_EQ(Await(client->DownloadFile("", false)).result, Faulted);
}

// A wait is read as seconds or as a date. A date already past and text that is neither give 0;
// forty nines exceed the range of float, whose largest value is about 3.4e38, and give infinity.
TEST_F(Storage, ReadsHowLongTheServerAsksToBeLeftAlone) {
    Start({{"server.cdn.fault", "503"}});
    const std::string overlong(40, '9');
    const std::pair<const char*, float> cases[] = {{"", 0},
                                                   {"120", 120},
                                                   {"Wed, 21 Oct 2015 07:28:00 GMT", 0},
                                                   {"soon", 0},
                                                   {overlong.c_str(), std::numeric_limits<float>::infinity()}};
    for (const auto& [retryAfter, seconds] : cases) {
        Settings::Set("server.cdn.retry_after", retryAfter);
        const DownloadInfo download = Await(client->DownloadFile(kKey, true));
        EXPECT_EQ(download.result, DownloadResult::Null);
        EXPECT_EQ(download.retryAfter, seconds) << retryAfter;
    }
    // A date is read against the server's own clock.
    Settings::Set("server.clock_offset", "-86400");
    // The server's clock is a day behind. Its time plus a minute is thus long past by the phone's
    // clock, and reading the date against that clock would give 0 instead of 60.
    const DateTime inAMinute = DateTime::UtcNow().AddSeconds(60 - 86400);
    Settings::Set("server.cdn.retry_after", inAMinute.ToText("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    EXPECT_NEAR(Await(client->DownloadFile(kKey, true)).retryAfter, 60, 2);
}

// The four storage requests are the first and three repeats.
TEST_F(Storage, RepeatsAServerErrorThreeTimesAndSharesItsCredentials) {
    Start({{"server.storage.fault", "503"}, {"server.cdn.fault", "404"}});
    ASSERT_TRUE(RunUntil([&] { return Logged("S3 connection is failed."); }));
    EXPECT_EQ(Requests("storage").size(), 4u);
    EXPECT_TRUE(client->isCloudFrontConnectionSuccessful) << "any answer shows that the route works";

    Settings::Set("server.storage.fault", "none");
    EXPECT_TRUE(Await(client->CheckS3Connectivity()));
    EXPECT_EQ(Requests("identity").size(), 2u);

    // An hour is enough for the credentials to expire; replacing them takes one more identity
    // request.
    Background(3600);
    EXPECT_TRUE(Await(client->CheckS3Connectivity()));
    EXPECT_EQ(Requests("identity").size(), 3u) << "expired credentials are replaced";
}

TEST_F(Storage, TimesTwoDownloadsOfOneLevelApart) {
    Start({{"server.cdn.latency", "2"}});
    // Not awaited, so it is still under way when the second download of the same key starts and
    // finds the timer's name taken.
    StartTask(client, client->DownloadFile(kKey, true));
    Await(client->DownloadFile(kKey, true));
    EXPECT_EQ(Logged("Time process name is duplicated: test.txtR"), 1);
    EXPECT_EQ(UserData::DownloadedLevelCount(), 2);
    EXPECT_NEAR(UserData::DownloadLevelTimeAvg(), 2, 0.11);
    EXPECT_FALSE(Timer::IsMultipleTimeActive("test.txtR"));
}

TEST_F(Storage, WorksAgainstAnIndependentServer) {
    // Declared before the server so that the folder outlives it.
    const Testing::TemporaryFolder folder;
    const Testing::Process server({Testing::SourceFolder() / "node_modules/.bin/s3rver", "--directory", folder.Path(),
                                   "--address", "127.0.0.1", "--port", "0", "--configure-bucket", "vondrel-content"},
                                  folder.Path() / "output.txt");
    const std::string banner = "listening on 127.0.0.1:";
    ASSERT_TRUE(server.WaitForOutput(banner)) << server.Output();
    // Port 0 lets the system choose a free port, which is read from the server's output; std::stoi
    // stops behind the digits.
    const std::string address = Format("http://127.0.0.1:{}", std::stoi(Split(server.Output(), banner).at(1)));
    Start({{"address.storage", address},
           {"address.cdn", address + "/vondrel-content/"},
           {"server.identity.access_key", "S3RVER"},
           {"server.identity.secret_key", "S3RVER"}});

    const std::string path = dataFolder.Path() / "upload.txt";
    // The colons in the key must reach the server intact, in the upload and on both download
    // routes.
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

/// An authority of the test's own, the certificates that it signs, and an HTTPS server on loopback that serves the
/// test object with one of them.
class PrivateAuthority {
public:
    // The authority comes first, since Sign needs its key. One host key and one request serve all
    // three certificates: good.pem is valid, expired.pem has a life of minus one day, and
    // other.pem names a different host.
    PrivateAuthority() {
        OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                 "-subj", "/CN=Vondrel Test Authority"});
        OpenSsl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "host.key", "-out", "host.csr", "-subj",
                 "/CN=127.0.0.1"});
        Files::WriteText(Path("loopback.ext"), "subjectAltName=IP:127.0.0.1\n");
        Files::WriteText(Path("other.ext"), "subjectAltName=DNS:other.example\n");
        Sign("good.pem", "2", "loopback.ext");
        Sign("expired.pem", "-1", "loopback.ext");
        Sign("other.pem", "2", "other.ext");
        Files::WriteText(_folder.Path() / "site" / kKey, "over TLS\n");
    }

    std::string Path(const std::string& name) const { return _folder.Path() / name; }

    /// Serves the files of the site with that certificate; gives the address.
    std::string Serve(const std::string& certificate) {
        // Lets go of the previous server before its successor starts.
        _server.reset();
        const std::string output = Path(certificate + ".txt");
        // The -WWW option serves files relative to the working directory, hence the cd. With exec,
        // openssl takes the shell's place, so the process held here is the server itself and not a
        // shell around it.
        _server = std::make_unique<Testing::Process>(
            std::vector<std::string>{"sh", "-c",
                                     Format("cd '{}' && exec openssl s_server -accept 127.0.0.1:0 -cert '{}' -key '{}' "
                                            "-WWW",
                                            Path("site"), Path(certificate), Path("host.key"))},
            output);
        EXPECT_TRUE(_server->WaitForOutput("ACCEPT 127.0.0.1:")) << _server->Output();
        return Format("https://127.0.0.1:{}/", std::stoi(Split(_server->Output(), "ACCEPT 127.0.0.1:").at(1)));
    }

private:
    // Arguments with one of these endings are taken as files of the folder and given their full
    // path, so callers can use bare names.
    void OpenSsl(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "openssl");
        for (std::string& argument : arguments) {
            if (argument.ends_with(".key") || argument.ends_with(".pem") || argument.ends_with(".csr") ||
                argument.ends_with(".ext")) {
                argument = Path(argument);
            }
        }
        Testing::Process run(arguments, Path("openssl.txt"));
        ASSERT_EQ(run.Wait(), 0) << run.Output();
    }

    void Sign(const std::string& certificate, const std::string& days, const std::string& extensions) {
        OpenSsl({"x509", "-req", "-in", "host.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                 certificate, "-days", days, "-extfile", extensions});
    }

    Testing::TemporaryFolder _folder;
    // Declared after the folder and so destroyed before it, while the files it uses still exist.
    std::unique_ptr<Testing::Process> _server;
};

// The same certificate is tried with and without its authority, which shows that trust comes from
// the setting; the last two cases fail although the authority is trusted.
TEST_F(Storage, TrustsAPrivateAuthorityOnlyWhenToldAndSaysWhyItRefusesACertificate) {
    PrivateAuthority authority;
    struct Case {
        const char* certificate;
        bool isTrusted;
        const char* reason;
    };
    const Case cases[] = {
        {"good.pem", true, ""},
        {"good.pem", false, "unable to get local issuer certificate"},
        {"expired.pem", true, "certificate has expired"},
        {"other.pem", true, "no alternative certificate subject name matches target host name '127.0.0.1'"},
    };
    for (const auto& [certificate, isTrusted, reason] : cases) {
        Start({{"address.cdn", authority.Serve(certificate)},
               {"tls.authorities", isTrusted ? authority.Path("ca.pem") : ""}});
        const DownloadInfo download = Await(client->DownloadFile(kKey, false));
        if (*reason == '\0') {
            EXPECT_EQ(ToString(download.data), "over TLS\n");
        } else {
            EXPECT_EQ(download.result, DownloadResult::Faulted) << certificate;
            // The message has one of two forms, depending on the reason; the sum demands exactly
            // one line of either.
            EXPECT_EQ(Logged(Format("Download is faulted for: test.txt. Error: SSL certificate problem: {}", reason)) +
                          Logged(Format("Download is faulted for: test.txt. Error: SSL: {}", reason)),
                      1)
                << Join(consoleLines, "\n");
        }
    }
}

}  // namespace
}  // namespace Plix
