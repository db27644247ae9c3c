#include "cli/CalculatorOptions.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "document/Calculations.h"
#include "document/Version.h"

namespace {

// One option of the calculator. A new option is one row here (and its field in
// CalculatorOptions): the parser, the once-only rule and --help all read this table.
struct OptionRow {
    const char* name;
    const char* value;  // what it takes, as --help names it; nullptr for a flag
    const char* help;   // a line break continues the text under the first line
    std::optional<std::string_view> CalculatorOptions::*given;
};

const OptionRow kOptions[] = {
    {"--vertices", "N", "number of vertices, 1 to 30; they are numbered 1 to N, as in the window",
     &CalculatorOptions::vertices},
    {"--arrows", "LIST",
     "arrows as TAIL>HEAD, separated by commas; repeat an arrow for parallel ones,\n"
     "or write TAIL>HEAD*K for K of them",
     &CalculatorOptions::arrows},
    {"--dim", "LIST", "the dimension vector: N non-negative entries of at most seven digits",
     &CalculatorOptions::dim},
    {"--quiver", "FILE",
     "a quiver saved by vorlan, with its dimension vector unless --dim is given",
     &CalculatorOptions::quiver},
    {"--save", "FILE",
     "after the commands, save the quiver, its dimension vector and the results,\n"
     "to be opened in the window (commands may then be left out)",
     &CalculatorOptions::save},
    {"--picture", "FILE",
     "after the commands, draw the quiver as the window shows it with its results,\n"
     "as PNG, SVG, PDF or TikZ by the file's ending (.png, .svg, .pdf, .tex)",
     &CalculatorOptions::picture},
    {"--crop", nullptr,
     "with --picture: the quiver alone (vertices, arrows, counts, the dimension\n"
     "entries if any is set), no text, cropped to the drawing with a small margin",
     &CalculatorOptions::crop},
    {"--width", "W",
     "wrap long results after about W digits a line (default 60): only the digits\n"
     "of the entries count (a minus sign too), 1 for each multiplicity and half the\n"
     "first line's opening; brackets, commas and \"+\" do not, so lines are longer",
     &CalculatorOptions::width},
    {"--json", nullptr,
     "print one JSON object per calculation instead of the result lines, complete\n"
     "however long the text would be (see the README)",
     &CalculatorOptions::json},
    {"--batch", nullptr,
     "read one JSON object per line from standard input, each a quiver, a dimension\n"
     "vector and commands, and print one JSON line for each; no other options",
     &CalculatorOptions::batch},
    {"--full", nullptr,
     "each result whole on one line: never wrapped, so never cut at ten lines\n"
     "(instead of --width)",
     &CalculatorOptions::full},
};

const char* const kUsage = R"(vorlan-calc: the calculations of vorlan from the command line.

Usage:
  vorlan-calc --vertices N [--arrows "1>2,1>2,2>3"] --dim "d1,...,dN" [options] COMMAND...
  vorlan-calc --quiver FILE [--dim "d1,...,dN"] [options] COMMAND...
  vorlan-calc --batch < LINES

Options (each at most once):
)";

const char* const kCommandsHead = R"(
Commands, run in order as calculations of one document (numbered on from the results a
saved quiver already holds):
)";

const char* const kCommandsTail = R"(
Every result line is printed on its own line. Bad input, including a file that is not a
saved quiver, is reported on standard error with exit status 2; a file that cannot be saved,
or results that cannot be written, with exit status 1. With --batch, each bad line gets
{"error": ...} and the run goes on; the exit status is 2 when any line was bad.

Examples:
  vorlan-calc --vertices 2 --arrows "1>2,1>2,1>2" --dim "2,7" generic tits
  1: Generic (2,7)=2*(1,3)+(0,1)
  2: Tits form of (2,7) = 11

  echo '{"vertices": 2, "arrows": [[1, 2], [1, 2]], "dim": [1, 1], "commands": ["left"]}' |
    vorlan-calc --batch
  {"results":[{"command":"left","dim":[1,1],"verdict":"not prehomogeneous"}]}
)";

// "  --name VALUE" padded to the column where the explanations start.
std::string HelpLine(const std::string& head, const std::string& help) {
    constexpr std::size_t kColumn = 17;
    std::string line = "  " + head;
    line.resize(std::max(kColumn, line.size() + 1), ' ');
    for (const char c : help) {
        line += c;
        if (c == '\n') {
            line += std::string(kColumn, ' ');
        }
    }
    return line + '\n';
}

// Long arguments (a typed arrow list may be tens of kilobytes) reach CLI11 as short stand-ins,
// since it copies every value several times; they are put back in what it returns. Only a value
// CLI11 treats as plain text is stood in for: not one that looks like an option ('-') or a list
// in brackets ('['), the two forms whose text it reads. A stand-in is the argument's place
// between two mark bytes.
class StandIns {
public:
    // None are used when some argument holds the stand-ins' mark byte: then nothing CLI11 gives
    // back could be told from an argument.
    explicit StandIns(std::span<const std::string_view> args) : m_args(args) {
        m_used = std::none_of(args.begin(), args.end(), [](std::string_view arg) {
            return arg.find(kMark) != std::string_view::npos;
        });
    }

    // The arguments for CLI11, last first as it takes them.
    std::vector<std::string> Reversed() const {
        std::vector<std::string> reversed;
        reversed.reserve(m_args.size());
        for (std::size_t k = m_args.size(); k-- > 0;) {
            reversed.push_back(StandsIn(k) ? Token(k) : std::string(m_args[k]));
        }
        return reversed;
    }

    // The argument a value CLI11 gave back stands for, or the argument that is the value, or
    // the value itself kept in `kept`.
    std::string_view Original(const std::string& value, std::deque<std::string>& kept) const {
        if (value.size() > 1 && value.front() == kMark) {
            for (std::size_t k = 0; k < m_args.size(); ++k) {
                if (StandsIn(k) && value == Token(k)) {
                    return m_args[k];
                }
            }
        }
        for (const std::string_view arg : m_args) {
            if (arg == value) {
                return arg;
            }
        }
        return kept.emplace_back(value);
    }

    // A message of CLI11's with the arguments it may quote put back.
    std::string Restored(std::string text) const {
        for (std::size_t k = 0; k < m_args.size(); ++k) {
            const std::string token = Token(k);
            for (std::size_t at = 0;
                 StandsIn(k) && (at = text.find(token, at)) != std::string::npos;
                 at += m_args[k].size()) {
                text.replace(at, token.size(), m_args[k]);
            }
        }
        return text;
    }

private:
    static constexpr char kMark = '\x01';
    static constexpr std::size_t kLong = 256;

    bool StandsIn(std::size_t k) const {
        const std::string_view arg = m_args[k];
        return m_used && arg.size() >= kLong && arg.front() != '-' && arg.front() != '[';
    }
    static std::string Token(std::size_t k) { return kMark + std::to_string(k) + kMark; }

    std::span<const std::string_view> m_args;
    bool m_used = true;
};

}  // namespace

OptionsOutcome ParseOptions(std::span<const std::string_view> args, CalculatorOptions& options,
                            std::string& error) {
    CLI::App app;
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", VersionText());
    app.allow_extras();  // the commands, and unknown options, reported below in their words
    std::vector<CLI::Option*> added;
    for (const OptionRow& row : kOptions) {
        // Every use of an option is kept, so that a second one is seen and refused.
        added.push_back(row.value ? app.add_option(row.name)->expected(1)->multi_option_policy(
                                        CLI::MultiOptionPolicy::TakeAll)
                                  : app.add_flag(row.name));
    }
    const StandIns standIns(args);
    try {
        app.parse(standIns.Reversed());
    } catch (const CLI::CallForHelp&) {
        return OptionsOutcome::Help;
    } catch (const CLI::CallForVersion&) {
        return OptionsOutcome::Version;
    } catch (const CLI::ArgumentMismatch&) {
        // An option takes the next argument, whatever it is, so only the last one can lack it.
        error = std::string(args.back().substr(0, args.back().find('='))) + " needs a value";
        return OptionsOutcome::BadInput;
    } catch (const CLI::ParseError& problem) {
        error = standIns.Restored(problem.what());
        return OptionsOutcome::BadInput;
    }
    for (std::size_t k = 0; k < added.size(); ++k) {
        const OptionRow& row = kOptions[k];
        if (added[k]->count() > 1) {
            error = std::string(row.name) + " may be given only once";
            return OptionsOutcome::BadInput;
        }
        if (added[k]->count() == 1) {
            options.*row.given = row.value
                                     ? standIns.Original(added[k]->results().front(), options.kept)
                                     : std::string_view();
        }
    }
    for (const std::string& given : app.remaining()) {
        const std::string_view arg = standIns.Original(given, options.kept);
        if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return OptionsOutcome::BadInput;
        }
        options.commands.push_back(arg);
    }
    return OptionsOutcome::Run;
}

std::string HelpText() {
    std::string text = kUsage;
    for (const OptionRow& row : kOptions) {
        text += HelpLine(row.value ? std::string(row.name) + " " + row.value : row.name, row.help);
    }
    text += HelpLine("--help", "show this text") + HelpLine("--version", "show the version") +
            kCommandsHead;
    for (const CalculationEntry& entry : kCalculations) {
        text += HelpLine(entry.name, entry.description);
    }
    return text + kCommandsTail;
}

std::string VersionText() {
    return std::string("vorlan-calc ") + kVorlanVersion;
}
