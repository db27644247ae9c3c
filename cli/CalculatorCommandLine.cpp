#include "cli/CalculatorCommandLine.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "cli/QuiverFromArrows.h"
#include "document/CvorlanDoc.h"
#include "document/DocumentFile.h"

namespace {

constexpr int kCannotSave = 1;
constexpr int kBadInput = 2;

const char* const kHelp = R"(vorlan-calc: the calculations of vorlan from the command line.

Usage:
  vorlan-calc --vertices N [--arrows "1>2,1>2,2>3"] --dim "d1,...,dN" [options] COMMAND...
  vorlan-calc --quiver FILE [--dim "d1,...,dN"] [options] COMMAND...

Options:
  --vertices N   number of vertices, 1 to 30; they are numbered 1 to N, as in the window
  --arrows LIST  arrows as TAIL>HEAD, separated by commas; repeat an arrow for parallel ones
  --dim LIST     the dimension vector: N non-negative entries of at most seven digits
  --quiver FILE  a quiver saved by vorlan, with its dimension vector unless --dim is given
  --save FILE    after the commands, save the quiver, its dimension vector and the results,
                 to be opened in the window (commands may then be left out)
  --width W      characters per result line before long results wrap (default 60)
  --help         show this text

Commands, run in order as calculations of one document (numbered on from the results a
saved quiver already holds):
  tits           Tits form of the dimension vector
  generic        generic (canonical) decomposition
  right          right perpendicular category
  left           left perpendicular category
  ss             generic locally semi-simple decomposition

Every result line is printed on its own line. Bad input, including a file that is not a
saved quiver, is reported on standard error with exit status 2; a file that cannot be saved,
with exit status 1.

Example:
  vorlan-calc --vertices 2 --arrows "1>2,1>2,1>2" --dim "2,7" generic tits
  1: Generic (2,7)=2*(1,3)+(0,1)
  2: Tits form of (2,7) = 11
)";

// Bad input: the one line that tells the user what is wrong; empty while all is well.
using Error = std::string;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, end - start)));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A whole decimal number without sign, or nothing.
std::optional<long long> ParseNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct Arguments {
    int vertices = 0;
    ArrowList arrows;
    std::optional<std::string> dimText;
    std::vector<int> dims;
    std::optional<std::string> quiverFile;
    std::optional<std::string> saveFile;
    int width = 60;
    std::vector<Calculation> commands;
};

// The message with every control character escaped (a line break as \n, ESC as \x1b): messages
// quote the user's arguments, which may hold line breaks, and bad input must stay one line.
std::string OneLine(const std::string& message) {
    static const char* const kHex = "0123456789abcdef";
    std::string line;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            line += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf];
        } else {
            line += c;
        }
    }
    return line;
}

bool Fail(Error& error, const std::string& message) {
    error = message;
    return false;
}

bool ParseArrows(const std::string& text, int vertices, Arguments& parsed, Error& error) {
    if (Trim(text).empty()) {
        return true;
    }
    for (const std::string& part : SplitList(text, ',')) {
        const auto ends = SplitList(part, '>');
        const auto tail = ends.size() == 2 ? ParseNumber(ends[0]) : std::nullopt;
        const auto head = ends.size() == 2 ? ParseNumber(ends[1]) : std::nullopt;
        if (!tail || !head) {
            return Fail(error, "--arrows: \"" + part + "\" is not an arrow of the form TAIL>HEAD");
        }
        if (*tail < 1 || *tail > vertices || *head < 1 || *head > vertices) {
            return Fail(error, "--arrows: \"" + part + "\" names a vertex outside 1 to " +
                                   std::to_string(vertices));
        }
        parsed.arrows.emplace_back(*tail, *head);
    }
    return true;
}

bool ParseDims(const std::string& text, int vertices, Arguments& parsed, Error& error) {
    for (const std::string& part : SplitList(text, ',')) {
        const auto value = ParseNumber(part);
        if (!value) {
            return Fail(error, "--dim: \"" + part + "\" is not a non-negative whole number");
        }
        if (part.size() > 7) {
            return Fail(error, "--dim: \"" + part + "\" has more than seven digits");
        }
        parsed.dims.push_back(static_cast<int>(*value));
    }
    if (static_cast<int>(parsed.dims.size()) != vertices) {
        return Fail(error, "--dim has " + std::to_string(parsed.dims.size()) +
                               " entries, but there are " + std::to_string(vertices) + " vertices");
    }
    return true;
}

bool ParseOption(const std::string& option, const std::string& value, Arguments& parsed,
                 std::optional<std::string>& arrowText, Error& error) {
    if (option == "--arrows" || option == "--dim" || option == "--quiver" || option == "--save") {
        auto& text = option == "--arrows"   ? arrowText
                     : option == "--dim"    ? parsed.dimText
                     : option == "--quiver" ? parsed.quiverFile
                                            : parsed.saveFile;
        text = value;
        return true;
    }
    const bool vertices = option == "--vertices";
    const auto number = ParseNumber(value);
    if (!number) {
        return Fail(error, option + " needs a whole number, not \"" + value + "\"");
    }
    const long long most = vertices ? kMaxVertices : 1000000;
    if (*number < 1 || *number > most) {
        return Fail(error,
                    option + " must be between 1 and " + std::to_string(most) + ", not " + value);
    }
    (vertices ? parsed.vertices : parsed.width) = static_cast<int>(*number);
    return true;
}

bool Parse(const std::vector<std::string>& args, Arguments& parsed, Error& error) {
    std::optional<std::string> arrowText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) == 0) {
            if (arg != "--vertices" && arg != "--arrows" && arg != "--dim" && arg != "--width" &&
                arg != "--quiver" && arg != "--save") {
                return Fail(error, "unknown option " + arg + " (see --help)");
            }
            if (i + 1 >= args.size()) {
                return Fail(error, arg + " needs a value");
            }
            if (!ParseOption(arg, args[++i], parsed, arrowText, error)) {
                return false;
            }
            continue;
        }
        const CalculationEntry* found = FindCalculation(arg);
        if (!found) {
            return Fail(error, "unknown command \"" + arg + "\" (see --help)");
        }
        parsed.commands.push_back(found->calculation);
    }
    if (parsed.commands.empty() && !parsed.saveFile) {
        return Fail(error, "no command given (see --help)");
    }
    if (parsed.quiverFile) {
        if (parsed.vertices != 0 || arrowText) {
            return Fail(error, "--quiver takes the place of --vertices and --arrows");
        }
        return true;  // the entries are checked once the file gives the number of vertices
    }
    if (parsed.vertices == 0) {
        return Fail(error, "--vertices is missing (see --help)");
    }
    if (!parsed.dimText) {
        return Fail(error, "--dim is missing (see --help)");
    }
    return ParseArrows(arrowText.value_or(""), parsed.vertices, parsed, error) &&
           ParseDims(*parsed.dimText, parsed.vertices, parsed, error);
}

// Reads the saved document, or builds one from --vertices and --arrows; then sets --dim.
bool PrepareDocument(Arguments& parsed, CvorlanDoc& doc, Error& error) {
    if (parsed.quiverFile) {
        if (!DocumentFile::Load(*parsed.quiverFile, doc, error)) {
            return false;
        }
        parsed.vertices = doc.m_quiver->m_vertexCount;
        if (parsed.dimText && !ParseDims(*parsed.dimText, parsed.vertices, parsed, error)) {
            return false;
        }
    } else if (!BuildDocument(parsed.vertices, parsed.arrows, doc, error)) {
        return false;
    }
    if (parsed.dimText) {
        for (int i = 0; i < parsed.vertices; ++i) {
            doc.SetDimension(i, parsed.dims[i]);
        }
        // As after "Set dimension and calculate", where a dimension vector belongs.
        doc.m_mode = 1;
    }
    doc.m_lineChars = parsed.width;
    return true;
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return 0;
        }
    }
    Arguments parsed;
    CvorlanDoc doc;
    Error error;
    if (!Parse(args, parsed, error) || !PrepareDocument(parsed, doc, error)) {
        err << "vorlan-calc: " << OneLine(error) << '\n';
        return kBadInput;
    }
    for (const Calculation command : parsed.commands) {
        const int before = doc.m_lineCount;
        doc.RunCalculation(command);
        for (int k = before; k < doc.m_lineCount; ++k) {
            out << doc.LogLine(k) << '\n';
        }
    }
    if (parsed.saveFile && !DocumentFile::Save(*parsed.saveFile, doc, error)) {
        err << "vorlan-calc: " << OneLine(error) << '\n';
        return kCannotSave;
    }
    return 0;
}
