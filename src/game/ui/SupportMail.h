#pragma once
// The support mail of the contact buttons: a "mailto:" address to the configured support
// address, its subject and body built from the configuration and the player's totals. Every part
// that comes from data is percent-escaped, so no text of the record can add to the address.
#include <optional>
#include <string>

class SupportMail {
public:
    // URL-escapes every byte but letters, digits and "-_.~" (a space reads "%20", never "+").
    static std::string MyEscapeURL(const std::string& url);
    // The mail body before escaping; none without a player record.
    static std::optional<std::string> Body();
    // The whole address; none without a player record.
    static std::optional<std::string> MailUrl();
    // Opens the address in the device's mail handler; nothing without a player record.
    static void SendEmail();

    // The device's model and OS version as the mail reports them.
    static std::string DeviceModel();
    static int OsVersion();
};
