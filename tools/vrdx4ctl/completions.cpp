/*
 * Builds the shell completion scripts from the command tree, so that they offer what the tool's
 * own definitions hold. The tree is first flattened into a list of keys and commands, where a key
 * is the words typed after the tool's name. The bash and zsh scripts carry that list as lookup
 * tables and find the key again from the typed words, while the fish script gets one line for each
 * command or option with a condition of its own. The list points into the tree, which must stay
 * alive and unchanged until the script is made.
 */
#include "completions.h"

#include <fmt/format.h>

#include "command_tree.h"

namespace vrdx4ctl {
namespace {

// Every command below the tool, depth first.
void Walk(const CommandEntry& command, const std::string& key,
          std::vector<std::pair<std::string, const CommandEntry*>>& all) {
    // The tool itself gets the empty key, so its commands start without a leading space: "",
    // "dataset", "dataset export".
    all.emplace_back(key, &command);
    for (const CommandEntry& sub : command.commands) Walk(sub, key.empty() ? sub.name : key + " " + sub.name, all);
}

std::string Words(const std::vector<CommandEntry>& commands) {
    std::string words;
    for (const CommandEntry& command : commands) words += (words.empty() ? "" : " ") + command.name;
    return words;
}

// Short names get one dash and long names two, separated by spaces: "-h --help".
std::string OptionWords(const CommandEntry& command) {
    std::string words;
    for (const OptionEntry& option : command.options) {
        for (const std::string& name : option.shortNames) words += (words.empty() ? "-" : " -") + name;
        for (const std::string& name : option.longNames) words += (words.empty() ? "--" : " --") + name;
    }
    return words;
}

// The shells' key of a command: "." for the tool, ". dataset export" below it.
std::string Key(const std::string& path) { return path.empty() ? "." : ". " + path; }

// Finds the command that the words typed so far name, then offers its commands, or with a dash
// its options and the global ones.
std::string Bash(const std::vector<std::pair<std::string, const CommandEntry*>>& all) {
    // For "dataset export --f" the script starts at key ".", finds "dataset" in that row and moves
    // to ". dataset", then to ". dataset export". The dash then selects the options. A word that
    // is not in the current row, such as an option or a file name, leaves the key as it is.
    std::string commands, options;
    for (const auto& [key, command] : all) {
        commands += fmt::format("        [\"{}\"]=\"{}\"\n", Key(key), Words(command->commands));
        options += fmt::format("        [\"{}\"]=\"{}\"\n", Key(key), OptionWords(*command));
    }
    // fmt reads this text, so each brace meant for the shell is doubled; the two single pairs take
    // the tables, in the order of the arguments.
    return fmt::format(R"(# bash completion for vrdx4ctl, made by 'vrdx4ctl --print-completion bash'
_vrdx4ctl() {{
    local cur="${{COMP_WORDS[COMP_CWORD]}}" key=. word i
    local -A commands=(
{}    )
    local -A options=(
{}    )
    for ((i = 1; i < COMP_CWORD; i++)); do
        word="${{COMP_WORDS[i]}}"
        if [[ " ${{commands[$key]}} " == *" $word "* ]]; then key="$key $word"; fi
    done
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "${{options[$key]}} ${{options[.]}}" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "${{commands[$key]}}" -- "$cur"))
    fi
}}
complete -o default -F _vrdx4ctl vrdx4ctl
)",
                       commands, options);
}

// Same tables and key search as in Bash, in zsh's syntax. The (Ie) subscript looks for the exact
// word and gives 0 when it is absent, which makes the arithmetic test fail.
std::string Zsh(const std::vector<std::pair<std::string, const CommandEntry*>>& all) {
    std::string commands, options;
    for (const auto& [key, command] : all) {
        commands += fmt::format("        '{}' '{}'\n", Key(key), Words(command->commands));
        options += fmt::format("        '{}' '{}'\n", Key(key), OptionWords(*command));
    }
    return fmt::format(R"(#compdef vrdx4ctl
# zsh completion for vrdx4ctl, made by 'vrdx4ctl --print-completion zsh'
_vrdx4ctl() {{
    local -A commands options
    commands=(
{}    )
    options=(
{}    )
    local key=. word
    for word in "${{(@)words[2,CURRENT-1]}}"; do
        if (( ${{${{(s: :)commands[$key]}}[(Ie)$word]}} )); then key="$key $word"; fi
    done
    if [[ $PREFIX == -* ]]; then
        compadd -- ${{(s: :)options[$key]}} ${{(s: :)options[.]}}
    else
        compadd -- ${{(s: :)commands[$key]}}
    fi
}}
_vrdx4ctl "$@"
)",
                       commands, options);
}

// Within fish's single quotes only the quote and the backslash need escaping: it's becomes
// 'it\'s'.
std::string FishQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("\\'") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return quoted + "'";
}

std::string Fish(const std::vector<std::pair<std::string, const CommandEntry*>>& all) {
    std::string script =
        "# fish completion for vrdx4ctl, made by 'vrdx4ctl --print-completion fish'\ncomplete -c vrdx4ctl -f\n";
    for (const auto& [key, command] : all) {
        // The command is the words after the tool; a command's own commands are offered until one is typed.
        std::string condition = key.empty() ? "__fish_use_subcommand" : "__fish_seen_subcommand_from " + command->name;
        const std::string below = Words(command->commands);
        // For "dataset" the offer holds while "dataset" has been typed and none of show, export,
        // import or diff has. A command without subcommands has no names to exclude, so the second
        // half is left out.
        const std::string offer =
            below.empty() ? condition : condition + "; and not __fish_seen_subcommand_from " + below;
        for (const CommandEntry& sub : command->commands) {
            script += fmt::format("complete -c vrdx4ctl -n {} -a {} -d {}\n", FishQuoted(offer), sub.name,
                                  FishQuoted(FirstSentence(sub.description)));
        }
        for (const OptionEntry& option : command->options) {
            script += "complete -c vrdx4ctl";
            // The tool's own options get no condition, which makes fish offer them after every
            // command.
            if (!key.empty()) script += " -n " + FishQuoted(condition);
            for (const std::string& name : option.shortNames) script += " -s " + name;
            for (const std::string& name : option.longNames) script += " -l " + name;
            // A flag has an empty typeName; for other options -r tells fish that a value must
            // follow.
            if (!option.typeName.empty()) script += " -r";
            script += " -d " + FishQuoted(FirstSentence(option.description)) + "\n";
        }
    }
    return script;
}

}  // namespace

std::optional<std::string> CompletionScript(CLI::App& app, const std::string& shell) {
    const CommandEntry tree = CommandTree(app);
    std::vector<std::pair<std::string, const CommandEntry*>> all;
    Walk(tree, "", all);
    if (shell == "bash") return Bash(all);
    if (shell == "zsh") return Zsh(all);
    if (shell == "fish") return Fish(all);
    // An unknown shell is left for the caller to report.
    return std::nullopt;
}

}  // namespace vrdx4ctl
