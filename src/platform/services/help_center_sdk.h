#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "platform/provider.h"

namespace Platform {

struct HelpSettings {
    bool helpCenterEnabled = false;
    std::string helpCenterLocale;
    /// "anonymous" or "jwt".
    std::string authentication;
    bool conversationsEnabled = false;

    bool IsAnonymous() const { return authentication == "anonymous"; }
};

struct HelpCategory {
    std::int64_t id = 0;
};

struct HelpSection {
    std::int64_t id = 0;
    std::string name;
    std::int64_t category_id = 0;
};

struct HelpUser {
    std::int64_t id = 0;
};

struct HelpArticle {
    std::int64_t id = 0;
    std::string title;
    /// HTML.
    std::string body;
    std::int64_t author_id = 0;
    std::optional<HelpUser> author;
};

struct HelpArticleList {
    std::vector<HelpArticle> articles;
    std::vector<HelpUser> users;
};

/// A result, or the reason why there is none.
template <class T>
struct HelpAnswer {
    std::optional<T> result;
    std::string error;
};

struct HtmlComponent {
    enum class Type { Header, Text, Link, Image, LineBreak };

    Type type = Type::Text;
    std::string text;
    /// The address of a link or an image. Every text of one link shares it, so that a long address is held once.
    std::shared_ptr<const std::string> link;
};

/// Who the user is to the help-center service. It is kept on the device.
struct HelpIdentity {
    std::string name;
    std::string email;
    std::string token;
};

/// The SDK of the hosted help-center service. Main thread only.
class HelpCenterSdk : public Provided<HelpCenterSdk> {
public:
    using Text = const std::string&;
    template <class T>
    using Request = Future<HelpAnswer<T>>;

    virtual Request<HelpSettings> InitCore(Text url, Text appId, Text clientId, Text locale) = 0;
    virtual void LoadSupportStorage() = 0;

    virtual void InitAuthentication(Text locale) = 0;
    virtual HelpIdentity Identity() = 0;
    virtual void SetIdentity(const HelpIdentity& identity) = 0;
    virtual bool IsUserAuthenticatedBefore() = 0;

    /// The requests for content fail until this has been called.
    virtual void InitContentProvider(const HelpSettings& settings) = 0;
    virtual Request<std::vector<HelpCategory>> GetCategories() = 0;
    virtual Request<std::vector<HelpSection>> GetSections() = 0;
    virtual Request<HelpArticleList> GetArticlesFromSection(std::int64_t sectionId) = 0;
    virtual Request<HelpArticle> GetArticle(std::int64_t articleId) = 0;

    virtual std::vector<HtmlComponent> ParseHtml(Text html) = 0;
    virtual std::string PlainText(Text html) = 0;
};

}  // namespace Platform
