/*
 * Writes a support mail with details of the game and device filled in, and opens it in the
 * device's mail program. SendEmail asks MailUrl for the link, and MailUrl asks Body for the text.
 * When there is no user data, Body returns nothing and the whole chain ends without a message.
 * Body works with plain text, and the escaping happens once, in MailUrl.
 */
#include "game/ui/SupportMail.h"

#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/TimeUtil.h"
#include "game/core/Reward.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cstdlib>

std::string SupportMail::MyEscapeURL(const std::string& url) {
    std::string out;
    out.reserve(url.size() * 3);
    // The bytes are read as unsigned, so those above 127 give two hex digits instead of a negative
    // number. A space becomes "%20", and a UTF-8 "é" becomes "%C3%A9".
    for (unsigned char c : url) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) out.push_back(static_cast<char>(c));
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string SupportMail::DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "desktop";
    return std::string(name.sysname) + " " + name.machine;
}

int SupportMail::OsVersion() {
    utsname name{};
    if (uname(&name) != 0) return 0;
    // std::atoi stops at the first character that is no digit, so "6.1.0" gives 6.
    return std::atoi(name.release);  // the kernel's major version
}

std::optional<std::string> SupportMail::Body() {
    GameData* data = GameDataManager::Instance().UserData();
    if (!data) return std::nullopt;
    const auto& config = ConfigManager::Instance();
    const auto& player = GameDataManager::Instance();
    std::string body = "\n\n\n------------------------------------\n";
    body += "AppName:" + config.basic().gameName + "\n";
    if (!data->ADID.empty()) body += "AdID:" + data->ADID + "\n";
    // The five numbers have no labels, so their order is the only key to them: days since install,
    // games played, cash, Amazon, gold.
    body += fmt::format("SPID:{}-{}-{}-{}-{}\n", TimeUtil::GetTotalDaysSinceInstallGame(), data->PlayGameTimes,
                        player.GetNumByType(Reward::Cash), player.GetNumByType(Reward::Amazon),
                        player.GetNumByType(Reward::Gold));
    body += "Version:" + config.version() + "\n";
    body += "Model:" + DeviceModel() + "(" + std::to_string(OsVersion()) + ")\n---------------------------";
    return body;
}

std::optional<std::string> SupportMail::MailUrl() {
    auto body = Body();
    if (!body) return std::nullopt;
    const auto& basic = ConfigManager::Instance().basic();
    // An "&" in the game's name becomes "%26", so it cannot end the subject early.
    const std::string subject = MyEscapeURL("Question from " + basic.gameName);
    // The recipient is escaped too ("@" stays readable): a configured address cannot add fields.
    std::string to = MyEscapeURL(basic.email);
    // Each round removes one "%40" and adds none, so the loop ends. A "%40" typed in the address
    // itself was escaped to "%2540" and is not matched.
    for (size_t at = to.find("%40"); at != std::string::npos; at = to.find("%40")) to.replace(at, 3, "@");
    return "mailto:" + to + "?subject=" + subject + "&body=" + MyEscapeURL(*body);
}

void SupportMail::SendEmail() {
    auto url = MailUrl();
    if (!url) return;
    if (!engine::Device::OpenUrl(*url)) engine::Log::Warn("SupportMail: no mail handler opened the support mail");
}
