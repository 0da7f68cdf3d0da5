/*
 * Turns the CLI11 definitions into a tree of plain entries, one for each visible command, so that
 * its readers need no CLI11. The walk starts at the tool and calls itself for each subcommand,
 * lengthening the path by one name at each level. Empty groups mark what is hidden, and a hidden
 * command takes everything below it along.
 */
#include "command_tree.h"

#include <CLI/CLI.hpp>

namespace vrdx4ctl {
namespace {

CommandEntry Entry(CLI::App& app, const std::string& path) {
    CommandEntry entry{path, app.get_name(), app.get_description(), {}, {}, {}};
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty()) continue;  // hidden
        OptionEntry described{option->get_snames(), option->get_lnames(), "", "", option->get_description()};
        if (option->get_expected_min() > 0 || option->get_positional()) described.typeName = option->get_type_name();
        if (option->nonpositional()) {
            entry.options.push_back(described);
        } else {
            described.positionalName = option->get_name(true);
            entry.arguments.push_back(described);
        }
    }
    // The empty filter yields all defined subcommands; without an argument CLI11 returns only the
    // parsed ones.
    for (CLI::App* command : app.get_subcommands({})) {
        if (command->get_group().empty()) continue;
        entry.commands.push_back(Entry(*command, path + " " + command->get_name()));
    }
    return entry;
}

}  // namespace

CommandEntry CommandTree(CLI::App& app) { return Entry(app, app.get_name()); }

// Cuts at the first of . : ; or an opening bracket: "The file (new)" gives "The file". Without
// one, the whole text stays.
std::string FirstSentence(const std::string& description) {
    const size_t end = description.find_first_of(".:;(");
    std::string sentence = description.substr(0, end);
    while (!sentence.empty() && sentence.back() == ' ') sentence.pop_back();
    return sentence;
}

}  // namespace vrdx4ctl
