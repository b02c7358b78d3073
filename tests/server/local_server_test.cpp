/*
 * Drives the local server through the engine's own HTTP client, so each test covers both ends of
 * the exchange. Requests go out through Exchange, which runs the engine until the answer is
 * complete. Most tests use the deployment's server and steer it through Settings while it runs.
 * Those that need their own settings, table or lifetime start a separate LocalServer and address
 * it directly.
 */
#include "server/local_server.h"

#include <chrono>
#include <thread>

#include "engine/core/format.h"
#include "engine/core/ordered_json.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/storage/digest.h"
#include "engine/storage/files.h"
#include "engine/time/time.h"
#include "platform/deployment.h"
#include "support/running_phone.h"

namespace {

using namespace Platform;
using nlohmann::json;

/// The engine's client against the local server.
class Web : public Testing::RunningPhone {
protected:
    // The engine has to be run for the response to complete, so this blocks the test but not the
    // engine. The check is an EXPECT because gtest's ASSERT cannot be used in a function that
    // returns a value.
    static HttpResponse Exchange(HttpRequest request) {
        const auto response = Http::Send(std::move(request));
        EXPECT_TRUE(RunUntil([&] { return response.IsDone(); }));
        return response.Get();
    }
    static HttpResponse Get(const std::string& url, float timeout = 0) {
        return Exchange({.url = url, .timeout = timeout});
    }

    // Signs in as a guest in two steps: the answer to GetId is sent on unchanged as the body of
    // GetCredentialsForIdentity, whose three credentials are joined with the storage region to
    // sign requests.
    HttpSigning GuestCredentials() const {
        const auto ask = [&](const std::string& operation, const json& body) {
            return json::parse(Exchange({HttpMethod::Post,
                                         web.identityUrl,
                                         {{"X-Amz-Target", "Identity." + operation}},
                                         ToBytes(body.dump())})
                                   .body);
        };
        const json credentials =
            ask("GetCredentialsForIdentity", ask("GetId", {{"IdentityPoolId", web.identityPoolId}}))["Credentials"];
        return {credentials["AccessKeyId"], credentials["SecretKey"], credentials["SessionToken"], web.storageRegion};
    }

    // Must stay above testObject, whose initialiser reads it: members are initialised in the order
    // of their declaration.
    const Deployment web = Deployment::Get();
    const std::string testObject = web.cdnUrl + "admin/test/test.txt";
};

TEST_F(Web, AnUploadedObjectComesBackOnBothRoutes) {
    const HttpSigning guest = GuestCredentials();
    // The name holds a space, a plus and a letter outside ASCII, each of which goes wrong if one
    // side escapes or unescapes differently from the other.
    const std::string url = web.storageUrl + "/bucket/admin/logs/" + Http::Escape("a b+é.txt");
    const Bytes body(3 << 20, 7);
    // The same upload is refused unsigned and then accepted signed, so the signature alone makes
    // the difference.
    EXPECT_EQ(Exchange({.method = HttpMethod::Put, .url = url, .body = body}).status, 403);
    EXPECT_EQ(Exchange({.method = HttpMethod::Put, .url = url, .body = body, .signing = guest}).status, 200);

    const HttpResponse head = Exchange({.method = HttpMethod::Head, .url = url, .signing = guest});
    EXPECT_EQ(head.Header("etag"), '"' + Md5(body) + '"');
    EXPECT_TRUE(DateTime::Parse(head.Header("Last-Modified")));
    // The storage route has a bucket segment before the key and the CDN route has none. The name
    // is escaped by hand here, so the check does not rest on Http::Escape alone.
    EXPECT_EQ(Get(web.cdnUrl + "admin/logs/a%20b%2B%C3%A9.txt").body, body);
}

TEST_F(Web, NoRequestLeavesTheServersFolders) {
    const HttpSigning guest = GuestCredentials();
    // With its slashes escaped, "..%2F" is no dot segment to a URL parser, so the dots reach the
    // server's own path handling. The last case is an existing object's path followed by an
    // escaped NUL, which must not be cut off to give that object.
    for (const std::string escape :
         {"..%2Frequests.jsonl", "%2Fetc%2Fpasswd", "a%2F..%2F..%2Frequests.jsonl", "admin/test/test.txt%00x"}) {
        EXPECT_EQ(Get(web.cdnUrl + escape).status, 404) << escape;
        EXPECT_EQ(
            Exchange({.method = HttpMethod::Put, .url = web.storageUrl + "/b/" + escape, .signing = guest}).status, 400)
            << escape;
    }
    EXPECT_EQ(Exchange({HttpMethod::Put, web.cloudSaveUrl + "/..%2F..%2Fa/items/b", {}, ToBytes("{}")}).status, 400);

    // The second part's file name climbs two folders. The upload still succeeds, but only the last
    // component, x.png, names the stored file.
    const std::vector<FormPart> report = {{"data", ToBytes("{}"), "application/json"},
                                          {"screenshot", {1, 2}, "image/png", "../../x.png"}};
    EXPECT_EQ(Exchange({.method = HttpMethod::Post, .url = web.qaUploadUrl, .form = report}).status, 200);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Files::ReadBytes(dataFolder.Path() / "server/qa/x.png"), (Bytes{1, 2}));
}

TEST_F(Web, AWriteToACloudSaveItemSetsItsKeysInPlaceAndAddsNewOnesAtTheEnd) {
    const std::string item = web.cloudSaveUrl + "/app/items/player";
    const auto put = [&](const std::string& body) {
        return Exchange({HttpMethod::Put, item, {{"Content-Type", "application/json"}}, ToBytes(body)}).status;
    };
    EXPECT_EQ(put(R"({"b":1,"a":{"x":[1,{"y":2}]},"c":"t"})"), 200);
    // b changes in its first place, c becomes null instead of being removed, d is given twice and
    // keeps 4, and e goes last; a is not named and keeps its nested value.
    EXPECT_EQ(put(R"({"c":null,"d":2.5,"b":3,"d":4,"e":-1})"), 200);
    EXPECT_EQ(Get(item).Text(), R"({"b":3,"a":{"x":[1,{"y":2}]},"c":null,"d":4,"e":-1})");
    // Only a JSON object can be merged: an array, a number, cut-off text and an empty body are
    // refused.
    for (const char* refused : {"[1]", "5", "{\"a\":", ""}) EXPECT_EQ(put(refused), 400) << refused;

    // A large item, as the one write that makes it and as one changed key.
    json large = json::object();
    for (int i = 0; i < 10000; ++i) large["key" + std::to_string(i)] = i;
    EXPECT_EQ(put(large.dump()), 200);
    EXPECT_EQ(put(R"({"key5":-5})"), 200);
    const json stored = json::parse(Get(item).Text());
    // The five are a to e from the writes above, so this also shows that neither the refused
    // writes nor the single changed key added or dropped anything.
    EXPECT_EQ(stored.size(), 5u + 10000u);
    EXPECT_EQ(stored["key5"], -5);
    EXPECT_EQ(stored["key9999"], 9999);
}

TEST_F(Web, FaultsCanBeSetWhileRunningAndLimitedToAPath) {
    // Sets the fault and then fetches the test object with a time-out of two seconds, which is
    // what ends the stalled request.
    const auto with = [&](const char* fault) {
        Settings::Set("server.cdn.fault", fault);
        return Get(testObject, 2);
    };
    // The answer without a fault is the measure for the altered ones below.
    const HttpResponse sound = with("none");
    EXPECT_EQ(with("503").error, "HTTP/1.1 503 Service Unavailable");
    EXPECT_NE(with("wrong_etag").Header("ETag"), sound.Header("ETag"));
    EXPECT_NE(with("garbage").body, sound.body);
    EXPECT_FALSE(with("truncated").IsAnswered());
    EXPECT_TRUE(with("stall").hasTimedOut);
    // The test object lies under admin/test/, outside this match, so even a 500 fault leaves its
    // answer as it was.
    Settings::Set("server.cdn.match", "levels/");
    EXPECT_EQ(with("500").body, sound.body);
    // An unknown fault is refused when it is set, not when a request meets it.
    EXPECT_THROW(Settings::Set("server.cdn.fault", "often"), SettingError);
}

TEST_F(Web, LatencyAndTimeOutsRunOnTheVirtualClock) {
    Settings::Set("server.probe.latency", "20");
    const double start = Time::RealtimeSinceStartup();
    // The first request gives up after 5 seconds and the second waits out the whole latency of 20,
    // which makes the 25 expected below.
    EXPECT_TRUE(Get(web.probeUrl, 5).hasTimedOut);
    EXPECT_EQ(Get(web.probeUrl).status, 204);
    EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 25, 0.1);
}

TEST_F(Web, RequestsEndWhenAbortedOfflineOrInsecure) {
    const auto aborted = Http::Get(testObject);
    Http::Abort(aborted);
    // The engine runs on for a second, so that anything still arriving has its chance to replace
    // the abort's error.
    RunSeconds(1);
    EXPECT_EQ(aborted.Get().error, "Request aborted");

    for (const char* url : {"http://vondrel.example/", "http://127.0.0.1.vondrel.example/",
                            "http://127.0.0.1@vondrel.example/", "file:///etc/passwd"}) {
        EXPECT_EQ(Get(url).error, "Insecure connection not allowed") << url;
    }
    Settings::Set("network", "off");
    EXPECT_FALSE(Get(web.timeUrl).IsAnswered());
    // Besides failing for the client, the request must leave no record under "time".
    EXPECT_TRUE(Requests("time").empty());
}

TEST_F(Web, RemoteValuesAreTheDefaultsUnderTheSettings) {
    // One key is overridden and the other is not, so both the setting and the default beneath it
    // show in a single answer.
    Settings::Set("remote.BRX_force_update", "2");
    const json entries = json::parse(Get(web.remoteConfigUrl).body)["entries"];
    EXPECT_EQ(entries["BRX_force_update"], "2");
    EXPECT_EQ(entries["BRX_last_level_update"], "false");
}

/// A server of its own, which serves the remote values of the table under those of the settings.
class RemoteAnswer : public Web {
protected:
    /// The answer's entries as "KEY=TEXT" in their order.
    std::vector<std::string> Entries(const std::string& table, Server::SettingMap settings) {
        const std::string tableFile = dataFolder.Path() / "values.txt";
        Files::WriteText(tableFile, table);
        // The settings function refers to this method's parameter, which outlives the peer because
        // locals are destroyed before the call's parameters go.
        const Server::LocalServer peer(Server::Options{.stateFolder = dataFolder.Path() / "peer",
                                                       .remoteValuesFile = tableFile,
                                                       .settings = [&settings] { return settings; }});
        // Read in the order of the text, which the library's ordered object would take as long as the answer is large
        // squared to read.
        const auto answer = ParseOrderedJson(ToString(Get(peer.Address() + "/remote-config").body));
        std::vector<std::string> entries;
        // dump keeps the JSON quotes, so the text "1" gives `="1"` and cannot pass for the number
        // 1.
        for (const auto& [key, value] : answer.at("entries").items()) entries.push_back(key + "=" + value.dump());
        return entries;
    }
};

TEST_F(RemoteAnswer, HoldsTheTablesKeysSortedWithTheSettingsValuesAndThenTheKeysOfTheSettingsAloneSorted) {
    // U+222B parts key from value, and a line without it continues the value above, so d holds
    // "one\ntwo". Of a's object only the default value counts, and c's value, itself an object, is
    // sent as compact JSON text.
    const std::string table =
        "b\u222B1\n"
        "a\u222B{\"defaultValue\": {\"value\": \"plain\"}, \"conditionalValues\": {\"c\": {\"value\": 2}}}\n"
        "c\u222B{\"defaultValue\": {\"value\": {\"n\": 3}}}\n"
        "d\u222Bone\ntwo\n";
    const std::vector<std::string> expected = {
        R"(a="plain")", R"(b="from the settings")", R"(c="{\"n\":3}")", R"(d="one\ntwo")", R"(e="")", R"(f="new")"};
    // b replaces the table's value, while e and f are in no table and follow it. The empty e is
    // kept, and country is left out as it lacks the "remote." prefix.
    EXPECT_EQ(
        Entries(table, {{"remote.f", "new"}, {"remote.b", "from the settings"}, {"remote.e", ""}, {"country", "FR"}}),
        expected);
}

TEST_F(RemoteAnswer, ALargeOneHoldsEveryKeyOnceInItsPlace) {
    constexpr int kKeys = 20'000;
    // Keys of one length, whose order is that of their numbers.
    const auto name = [](int key) { return Format("k{}", kKeys + key); };
    Server::SettingMap settings;
    for (int key = 0; key < kKeys; ++key) settings["remote." + name(key)] = std::to_string(key);
    const auto entries = Entries(name(5) + "\u222Bfrom the table\nk999999\u222Blast\n", settings);
    // The settings bring 20,000 keys; k20005 is in the table too, so only k999999 adds one.
    ASSERT_EQ(entries.size(), kKeys + 1);
    // The table's keys come first, each with the value of the settings where they have one.
    EXPECT_EQ(entries[0], name(5) + R"(="5")");
    EXPECT_EQ(entries[1], R"(k999999="last")");
    for (int key = 0; key < kKeys; ++key) {
        if (key == 5) continue;
        // Two table keys stand in front, and key 5 is missing from the run after them: key 4 is at
        // 2 + 4 = 6 and key 6 at 2 + 6 - 1 = 7.
        const std::size_t position = 2 + static_cast<std::size_t>(key) - (key > 5 ? 1 : 0);
        ASSERT_EQ(entries[position], Format(R"({}="{}")", name(key), key));
    }
}

TEST_F(Web, RequestsShareOneReadingOfTheSettingsUntilItIsForgotten) {
    int reads = 0;
    std::string country = "FR";
    // The reader sees `country` by reference, so a later change to it shows only once the cache
    // reads again, and `reads` tells how often that was.
    Server::SettingCache settings([&] {
        ++reads;
        return Server::SettingMap{{"country", country}, {"server.latency", "0"}};
    });
    // Declared after the cache, so it is destroyed first and never asks a cache that is gone.
    const Server::LocalServer peer(Server::Options{.stateFolder = dataFolder.Path() / "peer",
                                                   .settings = [&settings] { return settings.Current(); }});
    const auto countryCode = [&] { return json::parse(Get(peer.Address() + "/json/?key=k").body)["countryCode"]; };
    for (int request = 0; request < 10; ++request) EXPECT_EQ(countryCode(), "FR");
    EXPECT_EQ(reads, 1);

    // Taken before the change and held across Forget, to show that forgetting replaces the
    // snapshot and does not alter it.
    const Server::SettingSnapshot before = settings.Current();
    country = "DE";
    settings.Forget();
    EXPECT_EQ(countryCode(), "DE");
    EXPECT_EQ(countryCode(), "DE");
    // Ten requests shared the first reading, and the two after Forget shared the second.
    EXPECT_EQ(reads, 2);
    // What a request still holds stays as it was read.
    EXPECT_EQ(before->at("country"), "FR");
}

TEST_F(Web, TextAnswersAreCompressedOnceWithGzipWhereTheClientTakesIt) {
    // Text here is the decoded answer, against which every case's text is compared, whichever
    // coding carried it.
    const std::string plain = Get(web.remoteConfigUrl).Text();
    struct Case {
        const char* fault;
        const char* accepted;
        std::vector<std::string> encodings;
    };
    const Case cases[] = {
        // What the game's client asks for: the web library would choose br, at a cost of seconds for a large answer.
        {"none", "", {"gzip"}},
        {"none", "identity", {}},
        {"none", "br", {}},
        {"none", "gzip;q=0, br", {}},
        {"none", "br, GZIP; q=0.5", {"gzip"}},
        // The weight is the q parameter's alone, wherever it stands among the others.
        {"none", "gzip;q=0;x=1", {}},
        {"none", "gzip;x=1;q=0", {}},
        {"none", "gzip;x=1;q=0.001", {"gzip"}},
        {"none", "gzip;q=0.000", {}},
        {"none", "gzip;level=0", {"gzip"}},
        {"none", "br,\tgzip\t;\tq=0.5", {"gzip"}},
        {"none", "x-gzip", {"gzip"}},
        // Any coding, unless the named one is refused.
        {"none", "*", {"gzip"}},
        {"none", "br, *;q=0.1", {"gzip"}},
        {"none", "*;q=0", {}},
        {"none", "gzip;q=0, *", {}},
        // A weight that is none is no consent.
        {"none", "gzip;q=abc", {}},
        {"none", "gzip;q=2", {}},
        // A body that comes compressed already goes as it is.
        {"gzip", "", {"gzip"}},
    };
    for (const auto& [fault, accepted, encodings] : cases) {
        Settings::Set("server.remote_config.fault", fault);
        HttpRequest request{.url = web.remoteConfigUrl};
        // An empty entry sets no header, which leaves the choice to what the client asks for by
        // itself.
        if (*accepted) request.headers = {{"Accept-Encoding", accepted}};
        const HttpResponse answer = Exchange(request);
        std::vector<std::string> sent;
        std::vector<std::string> varies;
        // The values are gathered in lists instead of looked up by name, so a coding or a Vary
        // header sent twice would show as two entries.
        for (const auto& [name, value] : answer.headers) {
            if (ToLower(name) == "content-encoding") sent.push_back(value);
            if (ToLower(name) == "vary") varies.push_back(value);
        }
        EXPECT_EQ(sent, encodings) << fault << " " << accepted;
        EXPECT_EQ(answer.Text(), plain) << fault << " " << accepted;
        // Where the server chose the coding by the request's, caches are told so.
        EXPECT_EQ(varies, std::string(fault) == "none" ? std::vector<std::string>{"Accept-Encoding"}
                                                       : std::vector<std::string>{})
            << fault << " " << accepted;
    }
}

TEST_F(Web, APeerThatReallyStallsNeitherHangsAFastRunNorHoldsUpTheServersStop) {
    // The optional lets the test destroy the server at a moment of its choosing, and in_place
    // builds it there without a move.
    std::optional<Server::LocalServer> peer(
        std::in_place, Server::Options{.stateFolder = dataFolder.Path() / "peer",
                                       .settings = [] { return Server::SettingMap{{"server.probe.fault", "stall"}}; }});
    // More than any pool of threads would hold.
    for (int i = 0; i < 40; ++i) Http::Get(peer->Address() + "/generate_204");
    // This path has no fault. It is asked for after forty stalled requests, so it would starve if
    // each of those held a thread from a limited pool.
    const auto other = Http::Get(peer->Address() + "/");
    // Running the engine until this request times out also gives `other` its time, which is why
    // the next line can read it without waiting.
    EXPECT_TRUE(Get(peer->Address() + "/generate_204", 10).hasTimedOut);
    EXPECT_EQ(other.Get().status, 200);

    // Real time is measured here, since the engine's clock is virtual and would not show a stop
    // that blocks.
    const auto start = std::chrono::steady_clock::now();
    peer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
