/*
 * Turns the command tree behind --help into a manual page in man(7) markup. ManPage fetches the
 * tree once and appends the sections to a single string in page order; AddOptions and AddCommand
 * extend that same string by reference. Text from the tree passes through Roff, while macros and
 * font changes are written around it unescaped.
 */
#include "man_page.h"

#include <CLI/CLI.hpp>

#include "command_tree.h"

namespace vrdx4ctl {
namespace {

// Text as roff reads it: backslashes and dashes escaped, no line taken for a request.
std::string Roff(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    // The \& guard goes in after the escaping, or its own backslash would be turned into \e. It
    // prints nothing, but a line such as ".5 seconds" no longer begins with a dot and stays text.
    std::string lines;
    size_t start = 0;
    while (start <= escaped.size()) {
        const size_t end = std::min(escaped.find('\n', start), escaped.size());
        const std::string line = escaped.substr(start, end - start);
        lines += (!line.empty() && (line[0] == '.' || line[0] == '\'') ? "\\&" : "") + line;
        if (end < escaped.size()) lines += "\n";
        start = end + 1;
    }
    return lines;
}

std::string OptionTag(const OptionEntry& option) {
    std::string tag;
    for (const std::string& name : option.shortNames)
        tag += (tag.empty() ? "" : ", ") + ("\\fB\\-" + Roff(name) + "\\fR");
    for (const std::string& name : option.longNames)
        tag += (tag.empty() ? "" : ", ") + ("\\fB\\-\\-" + Roff(name) + "\\fR");
    // A positional argument replaces whatever was built from the names, and its type is not shown.
    if (!option.positionalName.empty())
        tag = "\\fI" + Roff(option.positionalName) + "\\fR";
    else if (!option.typeName.empty())
        tag += " \\fI" + Roff(option.typeName) + "\\fR";
    return tag;
}

void AddOptions(const std::vector<OptionEntry>& options, std::string& page) {
    for (const OptionEntry& option : options)
        page += ".TP\n" + OptionTag(option) + "\n" + Roff(option.description) + "\n";
}

void AddCommand(const CommandEntry& command, std::string& page) {
    page += ".SS \"" + Roff(command.path) + "\"\n" + Roff(command.description) + "\n";
    AddOptions(command.arguments, page);
    AddOptions(command.options, page);
    // Depth first: nested commands follow their parent as sections of the same level, told apart
    // by path.
    for (const CommandEntry& sub : command.commands) AddCommand(sub, page);
}

}  // namespace

std::string ManPage(CLI::App& app, const std::string& version, const std::string& footer) {
    const CommandEntry tree = CommandTree(app);
    std::string page = ".TH VRDX4CTL 1 \"\" \"vrdx4ctl " + Roff(version) + "\" \"User Commands\"\n.nh\n.ad l\n";
    // The description has to read "name: text". Skipping the colon and the space keeps the name
    // from appearing twice.
    page +=
        ".SH NAME\nvrdx4ctl \\- " + Roff(FirstSentence(tree.description.substr(tree.description.find(':') + 2))) + "\n";
    page += ".SH SYNOPSIS\n.B vrdx4ctl\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fICOMMAND OPTIONS\\fR]\n";
    page += ".SH DESCRIPTION\n" + Roff(tree.description) +
            "\nThe global options are accepted before the command and after it.\n";
    page += ".SH OPTIONS\n";
    AddOptions(tree.options, page);
    page += ".SH COMMANDS\n";
    for (const CommandEntry& command : tree.commands) AddCommand(command, page);
    // The footer's first line is dropped because .SH supplies the heading; .nf keeps the line
    // breaks of the rest.
    page += ".SH EXIT STATUS\n.nf\n" + Roff(footer.substr(footer.find('\n') + 1)) + "\n.fi\n";
    return page;
}

}  // namespace vrdx4ctl
