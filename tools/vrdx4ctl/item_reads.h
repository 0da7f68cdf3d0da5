#pragma once

// The items a command reads one by one. A read that failed is never shown as a value: its JSON is
// null, its text "(could not be read: NAME)", and the command ends with the failure's exit status
// after printing what was read. An item's name is the JSON field it fills.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vrdx4ctl {

class Context;

struct ReadFailure {
    std::string item;
    int32_t result;
};

class ItemReads {
public:
    // value when result is VRDX4_OK, else null with the failure kept.
    nlohmann::json Read(const std::string& item, int32_t result, nlohmann::json value);
    // shown for an item that was read, "(could not be read: NAME)" for one that failed.
    std::string Text(const std::string& item, const std::string& shown) const;
    bool Failed(const std::string& item) const;
    const std::vector<ReadFailure>& Failures() const { return failures_; }
    // Gives failed items new names (old name to new).
    void Rename(const std::map<std::string, std::string>& names);

    // Adds "errors": [{"item", "result"}, ...] to an object when a read failed.
    void AddErrorsTo(nlohmann::json& result) const;
    // Prints the value (with its errors) or the text, then ends as ThrowIfFailed.
    void PrintAndEnd(const Context& context, nlohmann::json value, const std::string& text) const;
    // After the output: a CommandError with the first failure's exit status, naming every failure.
    void ThrowIfFailed() const;

private:
    std::vector<ReadFailure> failures_;
};

// "(could not be read: VRDX4_ERR_FAIL)"
std::string NotReadText(int32_t result);

}  // namespace vrdx4ctl
