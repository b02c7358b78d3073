#include "engine/core/format.h"
#include "engine/core/json_sax.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "phone/help_center/html_reader.h"
#include "phone/kit/json_file.h"
#include "phone/modules.h"

namespace Platform {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HelpCategory, id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HelpSection, id, name, category_id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HelpUser, id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HelpArticle, id, title, body, author_id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HelpArticleList, articles, users)

void from_json(const nlohmann::json& json, HelpSettings& settings) {
    json.at("help_center").at("enabled").get_to(settings.helpCenterEnabled);
    json.at("help_center").at("locale").get_to(settings.helpCenterLocale);
    json.at("core").at("authentication").get_to(settings.authentication);
    json.at("support").at("conversations").at("enabled").get_to(settings.conversationsEnabled);
}

}  // namespace Platform

namespace Phone {
namespace {

constexpr Service kHelpCenter("help_center");
constexpr float kTimeout = 15;

// A long article's texts are made once as the answer is parsed, and moved out of the answer's document rather than
// copied, so that a text is held twice at most: in the answer's bytes, and in the document or the article. Any other
// value is read as it is.

template <class T>
void Take(nlohmann::json&& json, T& value) {
    json.get_to(value);
}

void Take(nlohmann::json&& json, std::string& text) {
    if (json.is_string()) {
        text = std::move(json.get_ref<std::string&>());
    } else {
        json.get_to(text);
    }
}

void Take(nlohmann::json&& json, HelpArticle& article) {
    json.at("id").get_to(article.id);
    Take(std::move(json.at("title")), article.title);
    Take(std::move(json.at("body")), article.body);
    json.at("author_id").get_to(article.author_id);
}

void Take(nlohmann::json&& json, HelpArticleList& list) {
    nlohmann::json& articles = json.at("articles");
    if (!articles.is_array()) {
        json.get_to(list);
        return;
    }
    list.articles.resize(articles.size());
    for (std::size_t i = 0; i < articles.size(); ++i) Take(std::move(articles[i]), list.articles[i]);
    json.at("users").get_to(list.users);
}

/// An empty member stands for the whole answer.
template <class T>
HelpAnswer<T> Read(const HttpResponse& response, const std::string& member) {
    if (!response.IsSuccess()) return {.error = response.error};
    try {
        auto json = ParseJson(AsText(response.body));
        if (json.is_discarded()) return {.error = "The answer is no JSON"};
        T value{};
        Take(std::move(member.empty() ? json : json.at(member)), value);
        return {std::move(value)};
    } catch (const nlohmann::json::exception& error) {
        return {.error = error.what()};
    }
}

class Sdk : public HelpCenterSdk {
    Request<HelpSettings> InitCore(Text url, Text appId, Text clientId, Text locale) override {
        _url = url;
        const std::string query = Format("app_id={}&client_id={}&locale={}", Http::Escape(appId),
                                         Http::Escape(clientId), Http::Escape(locale));
        return Get<HelpSettings>("InitCore", "settings?" + query, "settings", true);
    }

    void LoadSupportStorage() override {
        kHelpCenter.Enter("LoadSupportStorage");
        const Json stored = ReadJsonFile(StorePath());
        _identity = {stored.value("name", ""), stored.value("email", "")};
    }

    void InitAuthentication(Text locale) override { kHelpCenter.Enter("InitAuthentication", {{"locale", locale}}); }
    HelpIdentity Identity() override { return _identity; }
    bool IsUserAuthenticatedBefore() override { return !_identity.email.empty() || !_identity.token.empty(); }

    // The token is a secret, and is neither journalled nor stored.
    void SetIdentity(const HelpIdentity& identity) override {
        const Json stored = {{"name", identity.name}, {"email", identity.email}};
        kHelpCenter.Enter("SetIdentity", stored);
        _identity = identity;
        WriteJsonFile(StorePath(), stored);
    }

    void InitContentProvider(const HelpSettings& settings) override {
        kHelpCenter.Enter("InitContentProvider", {{"locale", settings.helpCenterLocale}});
        _hasContent = true;
    }

    Request<std::vector<HelpCategory>> GetCategories() override {
        return Get<std::vector<HelpCategory>>("GetCategories", "categories", "categories", _hasContent);
    }
    Request<std::vector<HelpSection>> GetSections() override {
        return Get<std::vector<HelpSection>>("GetSections", "sections", "sections", _hasContent);
    }
    Request<HelpArticleList> GetArticlesFromSection(std::int64_t sectionId) override {
        return Get<HelpArticleList>("GetArticlesFromSection", Format("sections/{}/articles", sectionId), "",
                                    _hasContent);
    }
    Request<HelpArticle> GetArticle(std::int64_t articleId) override {
        return Get<HelpArticle>("GetArticle", Format("articles/{}", articleId), "article", _hasContent);
    }

    std::vector<HtmlComponent> ParseHtml(Text html) override { return ReadHtml(html); }
    std::string PlainText(Text html) override {
        std::string text;
        for (const HtmlComponent& component : ReadHtml(html)) text += component.text;
        return std::string(Trim(text));
    }

    static std::string StorePath() { return StoragePath("help_center.json"); }

    template <class T>
    Request<T> Get(const std::string& call, const std::string& path, const std::string& member, bool isReady) {
        kHelpCenter.Enter(call, {{"path", path}});
        const Request<T> answer;
        if (!isReady || kHelpCenter.Fails(call)) {
            kHelpCenter.AnswerOnMainThread(
                call, [answer] { answer.Resolve(HelpAnswer<T>{.error = "The help center is not available"}); });
        } else if (!kHelpCenter.Hangs(call)) {
            Http::Get(_url + "/" + path, kTimeout).Then([=](const Future<HttpResponse>& done) {
                answer.Resolve(Read<T>(done.Get(), member));
            });
        }
        return answer;
    }

    std::string _url;
    HelpIdentity _identity;
    bool _hasContent = false;
};

}  // namespace

Module HelpCenterModule() {
    return {.services = {"help_center"}, .install = [] { HelpCenterSdk::Provide(std::make_unique<Sdk>()); }};
}

}  // namespace Phone
