/*
 * Keeps the outcome of reading items one at a time, so that one failure does not cost the others.
 * Read passes a good value through and turns a failed one into null plus a kept failure; the text
 * and JSON outputs then consult that list by item name. PrintAndEnd comes last, as it throws once
 * the output is out if anything failed.
 */
#include "item_reads.h"

#include <algorithm>

#include "VRDX4.h"
#include "call_log.h"
#include "context.h"

namespace vrdx4ctl {

std::string NotReadText(int32_t result) { return "(could not be read: " + ResultName(result) + ")"; }

nlohmann::json ItemReads::Read(const std::string& item, int32_t result, nlohmann::json value) {
    call_log::Call("Reading " + item, result);
    if (result == VRDX4_OK) return value;
    failures_.push_back({item, result});
    return nullptr;
}

// Each failure is looked up once, so new names are not renamed again within a call. Names missing
// from the map stay as they are.
void ItemReads::Rename(const std::map<std::string, std::string>& names) {
    for (ReadFailure& failure : failures_) {
        const auto renamed = names.find(failure.item);
        if (renamed != names.end()) failure.item = renamed->second;
    }
}

bool ItemReads::Failed(const std::string& item) const {
    return std::any_of(failures_.begin(), failures_.end(), [&](const ReadFailure& f) { return f.item == item; });
}

std::string ItemReads::Text(const std::string& item, const std::string& shown) const {
    for (const ReadFailure& failure : failures_)
        if (failure.item == item) return NotReadText(failure.result);
    return shown;
}

void ItemReads::AddErrorsTo(nlohmann::json& result) const {
    if (failures_.empty()) return;
    nlohmann::json errors = nlohmann::json::array();
    for (const ReadFailure& failure : failures_)
        errors.push_back({{"item", failure.item}, {"result", ResultName(failure.result)}});
    result["errors"] = std::move(errors);
}

// value is a copy, so the errors are added without touching the caller's object. The text gets
// none: failures must already be worked into it through Text.
void ItemReads::PrintAndEnd(const Context& context, nlohmann::json value, const std::string& text) const {
    AddErrorsTo(value);
    context.Print(value, text);
    ThrowIfFailed();
}

void ItemReads::ThrowIfFailed() const {
    if (failures_.empty()) return;
    std::string named;
    for (const ReadFailure& failure : failures_) {
        named += (named.empty() ? "" : ", ") + failure.item + " (" + ResultName(failure.result) + ")";
    }
    const int32_t first = failures_.front().result;
    // The advice has to stay at the very end of the message, because ErrorJson cuts it off there
    // to give it a field of its own. The first failure decides status and advice, however many are
    // named.
    throw CommandError(ExitStatusFor(first), "Could not read " + named + ". " + ResultAdvice(first), first);
}

}  // namespace vrdx4ctl
