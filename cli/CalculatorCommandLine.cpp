#include "cli/CalculatorCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/BatchRun.h"
#include "cli/CalculationJson.h"
#include "cli/CalculatorOptions.h"
#include "document/CvorlanDoc.h"
#include "document/DocumentFile.h"
#include "document/Messages.h"
#include "document/NumberText.h"
#include "document/QuiverFromArrows.h"
#include "view/image/DocumentPicture.h"

namespace {

constexpr int kCannotSave = 1;  // nor write the results
constexpr int kBadInput = 2;

// Bad input: the one line that tells the user what is wrong; empty while all is well.
using Error = std::string;

// The command line, checked and read: what the document is built from.
struct Arguments {
    int vertices = 0;
    ArrowList arrows;
    std::optional<std::string_view> dimText;  // a view of the argument
    std::vector<int> dims;
    std::optional<std::string> quiverFile;
    std::optional<std::string> saveFile;
    std::optional<std::string> pictureFile;
    bool crop = false;  // the picture shows the quiver alone
    int width = kDefaultLineChars;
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

bool ParseArrowsOption(std::string_view text, int vertices, Arguments& parsed, Error& error) {
    if (!ParseArrows(text, vertices, parsed.arrows, error)) {
        return Fail(error, "--arrows: " + error);
    }
    return true;
}

bool ParseDims(std::string_view text, int vertices, Arguments& parsed, Error& error) {
    parsed.dims.clear();
    const bool read = ForEachPart(text, ',', [&](std::string_view part) {
        const auto digits = Digits(part);
        if (!digits) {
            return Fail(error,
                        "--dim: \"" + std::string(part) + "\" is not a non-negative whole number");
        }
        if (digits->size() > 7) {
            return Fail(error, "--dim: \"" + std::string(part) + "\" has more than seven digits");
        }
        int entry = 0;
        std::from_chars(digits->data(), digits->data() + digits->size(), entry);
        parsed.dims.push_back(entry);
        return true;
    });
    if (!read) {
        return false;
    }
    if (static_cast<int>(parsed.dims.size()) != vertices) {
        return Fail(error, "--dim has " + std::to_string(parsed.dims.size()) +
                               " entries, but there are " + std::to_string(vertices) + " vertices");
    }
    return true;
}

// A whole number from 1 to `most` given for `option`.
bool ParseCount(const char* option, std::string_view value, int most, int& count, Error& error) {
    const auto number = ParseNumber(value);
    if (!number) {
        return Fail(error, std::string(option) + " needs a whole number, not \"" +
                               std::string(value) + "\"");
    }
    if (*number < 1 || *number > most) {
        return Fail(error, std::string(option) + " must be between 1 and " + std::to_string(most) +
                               ", not " + std::string(value));
    }
    count = static_cast<int>(*number);
    return true;
}

bool Parse(const CalculatorOptions& options, Arguments& parsed, Error& error) {
    if ((options.vertices &&
         !ParseCount("--vertices", *options.vertices, kMaxVertices, parsed.vertices, error)) ||
        (options.width && !ParseCount("--width", *options.width, 1000000, parsed.width, error))) {
        return false;
    }
    if (options.full) {
        if (options.width) {
            return Fail(error, "--full and --width cannot be given together");
        }
        parsed.width = kUnwrapped;
    }
    for (const std::string_view name : options.commands) {
        const CalculationEntry* found = FindCalculation(name);
        if (!found) {
            return Fail(error, "unknown command \"" + std::string(name) + "\" (see --help)");
        }
        parsed.commands.push_back(found->calculation);
    }
    const auto copy = [](const std::optional<std::string_view>& value) {
        return value ? std::optional<std::string>(*value) : std::nullopt;
    };
    parsed.dimText = options.dim;
    parsed.quiverFile = copy(options.quiver);
    parsed.saveFile = copy(options.save);
    parsed.pictureFile = copy(options.picture);
    parsed.crop = options.crop.has_value();
    if (parsed.crop && !parsed.pictureFile) {
        return Fail(error, "--crop needs --picture");
    }
    if (parsed.commands.empty() && !parsed.saveFile && !parsed.pictureFile) {
        return Fail(error, "no command given (see --help)");
    }
    if (parsed.quiverFile) {
        if (options.vertices || options.arrows) {
            return Fail(error, "--quiver takes the place of --vertices and --arrows");
        }
        return true;  // the entries are checked once the file gives the number of vertices
    }
    if (!options.vertices) {
        return Fail(error, "--vertices is missing (see --help)");
    }
    if (!parsed.dimText) {
        return Fail(error, "--dim is missing (see --help)");
    }
    return ParseArrowsOption(options.arrows.value_or(std::string_view()), parsed.vertices, parsed,
                             error) &&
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
        doc.m_mode = Mode::SetDimension;
    }
    // The window does nothing without vertices; asked for results, the calculator says why.
    if (!parsed.commands.empty() && doc.m_quiver->m_vertexCount == 0) {
        return Fail(error, "the quiver has no vertices");
    }
    return true;
}

// Output that never reached its reader (a full disk, a closed standard output) is a failure,
// not a success with the results gone.
bool Flushed(std::ostream& out, std::ostream& err) {
    if (out.flush()) {
        return true;
    }
    err << "vorlan-calc: cannot write to the standard output\n";
    return false;
}

// The picture of the document as a window of the program's first size would show it, made
// larger when the quiver reaches beyond it.
// With --crop, the quiver alone at the size of its drawing.
bool WritePicture(const CvorlanDoc& doc, const std::string& path, bool crop, std::string& error) {
    int width = 640;
    int height = 420;
    for (int i = 0; i < doc.m_quiver->m_vertexCount; ++i) {
        width = std::max(width, doc.m_x[i] + 60);
    }
    height = std::max(height, doc.m_maxY + 400);
    return ExportDocumentPicture(doc, width, height, path, error,
                                 crop ? PictureContent::QuiverAlone : PictureContent::Window);
}

// Why the program's standard input could not be read, as the end of the message; empty when the
// stream is another one or the reason is not known.
std::string InputProblem(const std::istream& in) {
    if (&in != &std::cin) {
        return "";
    }
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        return errno == EBADF ? ": it is closed" : "";
    }
    return S_ISDIR(info.st_mode) ? ": it is a folder" : "";
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::istringstream nothing;
    return RunCalculator(args, nothing, out, err);
}

int RunCalculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    return RunCalculator(std::span<const std::string_view>(views), in, out, err);
}

int RunCalculator(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    CalculatorOptions options;
    Error error;
    const OptionsOutcome outcome = ParseOptions(args, options, error);
    if (outcome == OptionsOutcome::Help || outcome == OptionsOutcome::Version) {
        out << (outcome == OptionsOutcome::Help ? HelpText() : VersionText() + '\n');
        return Flushed(out, err) ? 0 : kCannotSave;
    }
    if (outcome == OptionsOutcome::Run && options.batch) {
        if (args.size() != 1) {
            err << "vorlan-calc: --batch takes no other options or commands\n";
            return kBadInput;
        }
        const int status = RunBatch(in, out);
        const bool written = Flushed(out, err);
        if (in.bad()) {
            // Not the same as no input: the lines a script meant to send were never read.
            err << "vorlan-calc: cannot read the standard input" << InputProblem(in) << '\n';
            return kBadInput;
        }
        return written ? status : kCannotSave;
    }
    Arguments parsed;
    CvorlanDoc doc;
    if (outcome == OptionsOutcome::BadInput || !Parse(options, parsed, error) ||
        !PrepareDocument(parsed, doc, error)) {
        err << "vorlan-calc: " << OneLine(error) << '\n';
        return kBadInput;
    }
    // The results are written only once every command has been logged: a command the log has
    // no room for is refused as the first one would be, and nothing of the run is kept.
    std::string results;
    for (const Calculation command : parsed.commands) {
        const std::int64_t before = doc.m_lineCount;
        const std::optional<CalculationResult> result = doc.RunCalculation(command, parsed.width);
        if (!result) {  // the document has vertices, so only a full log refuses
            err << "vorlan-calc: " << Messages::LogFull(kMostLogCount) << '\n';
            return kBadInput;
        }
        if (options.json) {
            AppendCalculationJson(results, command, *result, parsed.vertices, doc.m_dim);
            results += '\n';
            continue;
        }
        for (std::int64_t k = before; k < doc.m_lineCount; ++k) {
            results += doc.LogLine(k);
            results += '\n';
        }
    }
    out << results;
    // The document holds the results even when they could not be written: it is saved anyway.
    const bool written = Flushed(out, err);
    if (parsed.saveFile && !DocumentFile::Save(*parsed.saveFile, doc, error)) {
        err << "vorlan-calc: " << OneLine(error) << '\n';
        return kCannotSave;
    }
    if (parsed.pictureFile && !WritePicture(doc, *parsed.pictureFile, parsed.crop, error)) {
        err << "vorlan-calc: " << OneLine(error) << '\n';
        return kCannotSave;
    }
    return written ? 0 : kCannotSave;
}
