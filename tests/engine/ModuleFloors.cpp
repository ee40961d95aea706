/*
 * Checks the include lines of a source tree against floor tables kept in a Markdown document, and
 * collects what it finds as lines of text. ParseFloorTable and ParseGameFloorTable turn a section
 * of the document into rows and compare them with its drawing; faults there go into the table's
 * own problems. ReadSources and GameRoots supply the files and the known top folders.
 * CheckIncludes takes all this through CheckInput, places each include on an edge between two
 * modules or game units, judges it by the rows and finally looks for cycles. Rows are passed on by
 * pointer, so the tables must outlive the check.
 */
#include "engine/ModuleFloors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

namespace floors {

namespace {

// The result is a view into the same text, so it lives no longer than that text. The casts are
// needed because std::isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Keeps empty lines, so that index + 1 is the line number used in messages. "a\n" gives "a" and
// "", and an empty text gives one empty line. The views point into text.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Files are read in binary, so the '\r' of a Windows line end is still there and would
        // spoil comparisons.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // For the last line end is text.size(), so start becomes one more than the size and the
        // loop ends.
        start = end + 1;
    }
    return lines;
}

// Stricter than IsGameUnitName: capitals and slashes are refused, so "render" passes and "Render"
// does not.
bool IsModuleName(std::string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// "`render`" -> "render"
std::string Unquote(std::string_view s) {
    s = Trim(s);
    // The size check keeps a single backtick from counting as both the opening and the closing
    // one.
    if (s.size() >= 2 && s.front() == '`' && s.back() == '`') s = s.substr(1, s.size() - 2);
    return std::string(Trim(s));
}

// "F6" or "6" -> 6; -1 when it is neither.
int ParseFloor(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && (s.front() == 'F' || s.front() == 'f')) s.remove_prefix(1);
    // At most three digits, so n stays at 999 or below and cannot overflow. "F" alone is empty by
    // now and gives -1, as does "F1000".
    if (s.empty() || s.size() > 3) return -1;
    int n = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The outer bars go first, or they would add an empty cell at each end: "| a | | b |" gives "a",
// "" and "b". The result has at least one cell, even for an empty line. Any other '|' splits, also
// one between backticks.
std::vector<std::string_view> Cells(std::string_view line) {
    line = Trim(line);
    if (!line.empty() && line.front() == '|') line.remove_prefix(1);
    if (!line.empty() && line.back() == '|') line.remove_suffix(1);
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t bar = line.find('|', start);
        cells.push_back(Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cells;
}

// Commas, backticks and white space all separate, and runs of them yield no empty words: "`xml`,
// math" gives "xml" and "math".
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s) {
        if (c == ',' || c == '`' || std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string At(std::string_view file, int line) { return std::string(file) + ":" + std::to_string(line); }

std::string FloorName(int floor) { return "F" + std::to_string(floor); }

}  // namespace

// The pointer goes into rows and is invalid once rows grows; null means there is no such row.
// ParseSection refuses a second row of the same name, so the first match is the only one in its
// tables.
const ModuleRow* FloorTable::Find(std::string_view module) const {
    for (const ModuleRow& row : rows) {
        if (row.name == module) return &row;
    }
    return nullptr;
}

namespace {

// A game row names a folder under src/ ("Codes/Modules"), a file stem ("Codes/GameInit") or a
// folder of folders ("Codes/Levels/*": each folder in it is a unit of its own).
bool IsGameUnitName(std::string_view s) {
    if (s.empty() || s.front() == '/' || s.back() == '/') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '*';
    });
}

// Reads one section in steps: find its heading, pick up the drawing and the table header in a
// single pass, read the rows, then compare rows, uses and drawing. game selects the three-column
// form without a "may use" cell. A bad line is reported and left out, so one call can list many
// problems; only a missing section, table or drawing ends it early.
FloorTable ParseSection(std::string_view markdown, std::string_view docName, std::string_view section, bool game) {
    const std::string heading = "## " + std::string(section);
    const std::string headerText = game ? "| folder | floor | what it holds |" : "| module | floor | may use | what it holds |";
    FloorTable table;
    std::vector<std::string_view> lines = Lines(markdown);
    auto problem = [&](int line, const std::string& what) { table.problems.push_back(At(docName, line) + ": " + what); };

    size_t begin = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The whole trimmed line has to match, so a heading that merely begins with the section's
        // name is not taken.
        if (Trim(lines[i]) == heading) {
            begin = i + 1;
            break;
        }
    }
    if (begin == lines.size()) {
        table.problems.push_back(std::string(docName) + ": no section \"" + heading + "\"");
        return table;
    }
    // The next "## " heading ends the section. A "### " heading has a third '#' where the space
    // would be, so subsections stay inside.
    size_t end = begin;
    while (end < lines.size() && !lines[end].starts_with("## ")) ++end;

    // The drawing: the first fenced block of the section.
    std::map<std::string, std::pair<int, int>> drawn;  // module -> floor, line
    bool sawDrawing = false;
    bool inFence = false;
    bool drawingDone = false;
    // Doubles as "not found yet", since no line of the section has the index end.
    size_t tableHeader = end;
    for (size_t i = begin; i < end; ++i) {
        std::string_view line = Trim(lines[i]);
        int lineNo = static_cast<int>(i) + 1;
        if (line.starts_with("```")) {
            if (inFence) drawingDone = true;
            // Only the first block is the drawing. At its opening both flags are false, so inFence
            // becomes true; at its close drawingDone is set first and inFence becomes false. At a
            // later opening drawingDone keeps inFence false.
            inFence = !inFence && !drawingDone;
            if (inFence) sawDrawing = true;
            continue;
        }
        if (inFence) {
            if (line.empty()) continue;
            std::vector<std::string> words = Words(line);
            int floor = ParseFloor(words.front());
            // ParseFloor also takes "6" and "f6", but a line of the drawing has to begin with a
            // capital F.
            if (words.front().front() != 'F' || floor < 0) {
                problem(lineNo, "a line of the drawing must start with its floor (\"F3  resources  xml\")");
                continue;
            }
            for (size_t w = 1; w < words.size(); ++w) {
                // emplace leaves an existing entry alone, so after a repeat the first place still
                // counts in the comparison with the table.
                auto [it, added] = drawn.emplace(words[w], std::make_pair(floor, lineNo));
                if (!added) problem(lineNo, "the drawing shows " + words[w] + " twice");
            }
            continue;
        }
        // The first table with the right header cells wins, and other tables in the section are
        // passed over. Comparing trimmed cells instead of headerText lets the columns be padded
        // freely.
        if (tableHeader == end && line.starts_with('|')) {
            std::vector<std::string_view> cells = Cells(line);
            if (game ? cells.size() >= 3 && cells[0] == "folder" && cells[1] == "floor" && cells[2] == "what it holds"
                     : cells.size() >= 4 && cells[0] == "module" && cells[1] == "floor" && cells[2] == "may use")
                tableHeader = i;
        }
    }
    if (tableHeader == end) {
        // begin is the heading's index plus one, which is the heading's line number when counted
        // from 1, so the message points at the heading.
        problem(static_cast<int>(begin), "no table \"" + headerText + "\" in the section");
        return table;
    }

    // Skips the header and the "|---|" line below it. If the section ends before that, the loop
    // does not run and the table has no rows.
    for (size_t i = tableHeader + 2; i < end; ++i) {
        std::string_view line = Trim(lines[i]);
        // The first line without a leading bar ends the table, as in Markdown.
        if (!line.starts_with('|')) break;
        int lineNo = static_cast<int>(i) + 1;
        std::vector<std::string_view> cells = Cells(line);
        // Extra cells are accepted, so a bar inside the last description does no harm.
        if (cells.size() < (game ? 3u : 4u)) {
            problem(lineNo, game ? "a row needs three cells: folder | floor | what it holds"
                                 : "a row needs four cells: module | floor | may use | what it holds");
            continue;
        }
        ModuleRow row;
        row.name = Unquote(cells[0]);
        row.floor = ParseFloor(cells[1]);
        row.line = lineNo;
        if (game ? !IsGameUnitName(row.name) : !IsModuleName(row.name)) {
            problem(lineNo, "\"" + std::string(cells[0]) + "\" is not a " + (game ? "folder of src/" : "module name"));
            continue;
        }
        if (row.floor < 0) {
            problem(lineNo, row.name + "'s floor \"" + std::string(cells[1]) + "\" is not a floor (F0, F1, ...)");
            continue;
        }
        // The first row stays and the second is dropped, which keeps names unique for Find.
        if (table.Find(row.name) != nullptr) {
            problem(lineNo, row.name + " has a second row");
            continue;
        }
        if (!game) {
            for (std::string& used : Words(cells[2])) {
                // A dash of either kind stands for "uses nothing" and must not become the name of
                // a module.
                if (used != "-" && used != "—") row.mayUse.push_back(std::move(used));
            }
        }
        table.rows.push_back(std::move(row));
    }

    // Runs after all rows are read, because a row may name a module further down. problem() adds
    // to table.problems and not to table.rows, so the references and pointers into rows hold.
    for (const ModuleRow& row : table.rows) {
        for (const std::string& used : row.mayUse) {
            const ModuleRow* lower = table.Find(used);
            if (lower == nullptr) {
                // The same floor is refused too: an F3 module may list one on F2 but not another
                // on F3, nor itself. A table without such problems therefore allows no cycle.
                problem(row.line, row.name + " may use " + used + ", which has no row");
            } else if (lower->floor >= row.floor) {
                problem(row.line, row.name + " (" + FloorName(row.floor) + ") may use only lower floors, not " + used +
                                      " (" + FloorName(lower->floor) + ")");
            }
        }
    }

    if (!sawDrawing) {
        problem(static_cast<int>(begin), "no drawing of the floors (a fenced block) in the section");
        // Stops here because with no drawing the loop below would report each row as not shown.
        return table;
    }
    // The drawing and the table are compared both ways: here each row must be drawn on its own
    // floor, and below each drawn name must have a row. A wrong floor is reported at the line of
    // the drawing, a missing name at the line of the row.
    for (const ModuleRow& row : table.rows) {
        auto it = drawn.find(row.name);
        if (it == drawn.end()) {
            problem(row.line, "the drawing does not show " + row.name + " (" + FloorName(row.floor) + ")");
        } else if (it->second.first != row.floor) {
            problem(it->second.second, "the drawing puts " + row.name + " on " + FloorName(it->second.first) +
                                           ", the table on " + FloorName(row.floor));
        }
    }
    for (const auto& [name, where] : drawn) {
        if (table.Find(name) == nullptr) problem(where.second, "the drawing shows " + name + ", which has no row");
    }
    return table;
}

}  // namespace

// Takes the whole document and finds its own section in it, so the same text can be given to
// ParseGameFloorTable as well.
FloorTable ParseFloorTable(std::string_view markdown, std::string_view docName) {
    return ParseSection(markdown, docName, "Module floors", false);
}

FloorTable ParseGameFloorTable(std::string_view markdown, std::string_view docName) {
    return ParseSection(markdown, docName, "Game floors", true);
}

namespace {

// An include line: its path and whether it is the <...> form.
struct Include {
    std::string_view path;
    bool angled = false;
};

// The include of this line (`#include "..."` or `#include <...>`), or an empty path.
Include IncludeOf(std::string_view line) {
    // Trimming before and after the '#' also accepts an indented "#  include". A line starting
    // with "//" fails the next test, while a macro name after include yields an empty path.
    // Comment blocks over several lines are not tracked.
    line = Trim(line);
    if (!line.starts_with('#')) return {};
    line = Trim(line.substr(1));
    if (!line.starts_with("include")) return {};
    // 7 is the length of "include". What follows must be a quote or '<', which also turns away
    // "include_next", as its rest starts with '_'.
    line = Trim(line.substr(7));
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return {};
    const char close = line.front() == '"' ? '"' : '>';
    // The search starts at 1 to step over the opening mark, which for quotes is the same character
    // as the closing one.
    size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return {};
    return {line.substr(1, end - 1), close == '>'};
}

// Returns at least one part, also for an empty path, so callers may use element 0 without a check.
// The views point into path.
std::vector<std::string_view> PathParts(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Looks only at the row's own list: if a may use b and b may use c, a still needs c in its list to
// include it.
bool Allows(const ModuleRow& row, std::string_view module) {
    return std::find(row.mayUse.begin(), row.mayUse.end(), module) != row.mayUse.end();
}

// "DrawContextInternal.h", "EngineInternals.h": a header only its own module's files include.
bool IsInternalHeader(std::string_view path) {
    // Only the file name counts, so a folder with "Internal" in its name does not make its headers
    // internal.
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return file.find("Internal") != std::string_view::npos;
}

// The game unit of a path under src/ ("Codes/Modules/X.h" -> the row "Codes/Modules"), by the
// row that names the longest part of it; its name has the folder in place of a row's '*'.
struct GameUnit {
    // Points into the rows of the table given to UnitOf; null means that no row holds the path.
    const ModuleRow* row = nullptr;
    std::string name;
};

GameUnit UnitOf(const FloorTable& table, std::string_view srcPath) {
    std::vector<std::string_view> parts = PathParts(srcPath);
    GameUnit best;
    size_t bestLength = 0;
    for (const ModuleRow& row : table.rows) {
        std::vector<std::string_view> rowParts = PathParts(row.name);
        // Longer rows win; of two as long, the one without a '*' ("Codes/Levels/Common" over
        // "Codes/Levels/*").
        const size_t length = rowParts.size() * 2 + (row.name.find('*') == std::string::npos ? 1 : 0);
        // A row with more parts than the path cannot match, and checking this first keeps parts[i]
        // in range. Of two rows with equal length the earlier one stays.
        if (rowParts.size() > parts.size() || length <= bestLength) continue;
        std::string name;
        bool matches = true;
        for (size_t i = 0; i < rowParts.size() && matches; ++i) {
            std::string_view part = parts[i];
            if (i + 1 == parts.size()) {
                // The file itself: "GameInit.cpp" is the row "GameInit"; a '*' takes folders only.
                part = part.substr(0, part.find('.'));
                matches = rowParts[i] == part;
            } else {
                matches = rowParts[i] == "*" || rowParts[i] == part;
            }
            // Built from the path's part and not the row's, which is how the real folder takes the
            // place of '*'.
            name += (i ? "/" : "") + std::string(part);
        }
        if (matches) {
            bestLength = length;
            best = {&row, name};
        }
    }
    return best;
}

// Module cycles of the edges (strongly connected parts of more than one module), each as a path
// from its first module back to it.
std::vector<std::vector<std::string>> Cycles(const std::map<std::string, std::set<std::string>>& edges) {
    // index is the order of first visit; low is the smallest index known to be reachable from a
    // module through those still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> parts;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        auto out = edges.find(v);
        if (out != edges.end()) {
            for (const std::string& w : out->second) {
                if (!index.contains(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.contains(w)) {
                    // A module that has left the stack belongs to a finished part, so an edge to
                    // it must not lower low[v].
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // v is the first visited module of its part, and the part is everything from v to the top
        // of the stack. For a -> b -> a: a gets 0 and b gets 1, the edge back lowers low[b] to 0,
        // so b closes nothing; at a both are 0, and b and a are popped together.
        if (low[v] == index[v]) {
            std::set<std::string> part;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                part.insert(w);
            } while (w != v);
            if (part.size() > 1) parts.push_back(std::move(part));
        }
    };
    // Starts again from each module not yet reached, since the graph may fall into separate
    // pieces.
    for (const auto& [v, _] : edges) {
        if (!index.contains(v)) visit(v);
    }

    std::vector<std::vector<std::string>> cycles;
    for (const std::set<std::string>& part : parts) {
        // Shortest way from the part's first module back to it, inside the part.
        const std::string& start = *part.begin();
        // Holds the step by which each module was first reached and also marks it as seen. As the
        // search goes breadth first, the first edge back to start closes a shortest loop.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier{start};
        bool found = false;
        for (size_t i = 0; i < frontier.size() && !found; ++i) {
            // A copy, because push_back below may move the strings of frontier while v is still in
            // use.
            const std::string v = frontier[i];
            // at() finds its key: each module in a part of two or more has an edge leading to
            // another member.
            for (const std::string& w : edges.at(v)) {
                if (!part.contains(w)) continue;
                if (w == start) {
                    cameFrom[start] = v;
                    found = true;
                    break;
                }
                if (!cameFrom.contains(w)) {
                    cameFrom[w] = v;
                    frontier.push_back(w);
                }
            }
        }
        std::vector<std::string> cycle{start};
        // Follows the steps backwards from start. For a -> b -> c -> a this collects a, c, b;
        // reversing all but the first gives a, b, c, and the closing start makes a, b, c, a.
        for (std::string v = cameFrom.at(start); v != start; v = cameFrom.at(v)) cycle.push_back(v);
        std::reverse(cycle.begin() + 1, cycle.end());
        cycle.push_back(start);
        cycles.push_back(std::move(cycle));
    }
    return cycles;
}

}  // namespace

// input.table must be set, while gameTable may be null, which turns the game checks off. The work
// goes from tables against folders, through the include lines of each file, to the leftovers of
// the known lists and the cycles. The problems come out in that order and are not sorted
// afterwards.
std::vector<std::string> CheckIncludes(const CheckInput& input) {
    const FloorTable& table = *input.table;
    std::vector<std::string> problems;
    auto problem = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };

    std::map<std::string, std::string> firstFile;  // module -> its first file
    for (const SourceFile& file : input.files) {
        std::vector<std::string_view> parts = PathParts(file.path);
        // Three parts are engine, module and file. emplace keeps the first file met for a module,
        // which then stands for it in the message.
        if (parts.size() >= 3 && parts[0] == "engine") firstFile.emplace(std::string(parts[1]), file.path);
    }
    for (const auto& [module, path] : firstFile) {
        if (table.Find(module) == nullptr) {
            problem(path, "module " + module + " has no row in the \"Module floors\" table of " + input.docName);
        }
    }
    for (const ModuleRow& row : table.rows) {
        if (!firstFile.contains(row.name)) {
            problem(At(input.docName, row.line), "module " + row.name + " has a row but no folder engine/" + row.name);
        }
    }

    // The game's rows: every file of src/ in one, every row holding a file.
    const FloorTable* game = input.gameTable;
    // Filled only for files under src/ that a row holds. Absence from this map is what later marks
    // a file as not checked as game code.
    std::map<std::string, GameUnit> unitOfFile;  // src/ file -> its unit
    if (game != nullptr) {
        std::set<const ModuleRow*> used;
        for (const SourceFile& file : input.files) {
            if (!file.path.starts_with("src/")) continue;
            GameUnit unit = UnitOf(*game, std::string_view(file.path).substr(4));
            if (unit.row == nullptr) {
                problem(file.path, "no row of the \"Game floors\" table of " + input.docName + " holds it");
                continue;
            }
            used.insert(unit.row);
            unitOfFile[file.path] = unit;
        }
        for (const ModuleRow& row : game->rows) {
            // used holds row addresses, so a '*' row counts as used as soon as one folder under it
            // has a file.
            if (!used.contains(&row)) {
                problem(At(input.docName, row.line), row.name + " has a row but no file under src/" + row.name);
            }
        }
    }

    std::map<std::pair<std::string, std::string>, bool> knownUsed;
    // Each listed exception starts as unused and is set to true when an include needs it. What is
    // still false at the end is reported by checkKnown, so the list cannot keep stale entries.
    for (const KnownEdge& k : input.known) knownUsed[{k.from, k.to}] = false;
    std::map<std::pair<std::string, std::string>, bool> gameKnownUsed;
    for (const KnownEdge& k : input.gameKnown) gameKnownUsed[{k.from, k.to}] = false;

    std::map<std::string, std::set<std::string>> edges, gameEdges;
    std::map<std::pair<std::string, std::string>, std::string> edgeAt, gameEdgeAt;  // first line of each edge
    for (const SourceFile& file : input.files) {
        std::vector<std::string_view> parts = PathParts(file.path);
        bool engineFile = parts[0] == "engine";
        if (engineFile && parts.size() < 3) {
            problem(file.path, "an engine file outside a module folder (engine/<module>/...)");
            continue;
        }
        // Empty for files outside engine/, so the test for the module's own headers below does not
        // apply to them.
        std::string from = engineFile ? std::string(parts[1]) : std::string();
        const ModuleRow* fromRow = engineFile ? table.Find(from) : nullptr;
        auto fromUnit = unitOfFile.find(file.path);
        const GameUnit* gameFrom = fromUnit == unitOfFile.end() ? nullptr : &fromUnit->second;

        std::vector<std::string_view> lines = Lines(file.text);
        for (size_t i = 0; i < lines.size(); ++i) {
            Include inc = IncludeOf(lines[i]);
            if (inc.path.empty()) continue;
            std::string_view include = inc.path;
            std::vector<std::string_view> target = PathParts(include);
            // <...> names the project's files only when it starts with one of its roots.
            if (inc.angled && target[0] != "engine" && !input.gameRoots.contains(std::string(target[0]))) continue;
            std::string where = At(file.path, static_cast<int>(i) + 1);
            std::string quoted = inc.angled ? "<" + std::string(include) + ">" : "\"" + std::string(include) + "\"";

            if (target[0] == "engine") {
                if (target.size() < 3) {
                    problem(where, "includes " + quoted + ", outside a module folder (engine/<module>/...)");
                    continue;
                }
                std::string to(target[1]);
                // Files of the same module may include each other freely, internal headers among
                // them.
                if (to == from) continue;
                const ModuleRow* toRow = table.Find(to);
                if (toRow == nullptr) {
                    problem(where, "includes " + quoted + ": module " + to + " has no row in the \"Module floors\" table");
                    continue;
                }
                // No continue here: an internal header may also break the floor rule, and then
                // both are reported. This runs before the test of fromRow, so game code, scene
                // builders and tests are held to it as well.
                if (IsInternalHeader(include)) {
                    problem(where, "includes " + quoted + ", the internals of " + to + ": only " + to +
                                       "'s own files may include it");
                }
                if (fromRow == nullptr) continue;  // game code, or an engine module without a row (named above)
                if (!Allows(*fromRow, to)) {
                    auto known = knownUsed.find({from, to});
                    if (known != knownUsed.end()) {
                        known->second = true;
                        // A known edge is passed over silently and stays out of edges, so it
                        // cannot form part of a reported cycle. An edge that is refused below is
                        // still recorded, so cycles made of such edges are found.
                        continue;
                    }
                    problem(where, from + " (" + FloorName(fromRow->floor) + ") may not use " + to + " (" +
                                       FloorName(toRow->floor) + "): includes " + quoted);
                }
                edges[from].insert(to);
                edges[to];
                // Keeps the first line that made the edge; later includes of the same module do
                // not replace it. edges and edgeAt are filled together, and reportCycles depends
                // on that.
                edgeAt.emplace(std::make_pair(from, to), where);
                continue;
            }
            if (engineFile) {
                // Angled system headers were skipped above, so what arrives here is either game
                // code or a quoted path that does not begin with engine/.
                if (input.gameRoots.contains(std::string(target[0]))) {
                    problem(where, "engine code includes game code " + quoted);
                } else {
                    problem(where, "includes " + quoted + ", which is not engine/<module>/...: the check cannot place it");
                }
                continue;
            }
            if (gameFrom == nullptr) continue;  // scene builders, tests: above everything, not checked

            // Game code including game code: only lower floors, or its own unit.
            std::string_view srcPath = include;
            // "src/Codes/X.h" and "Codes/X.h" name the same file, and the rows are written without
            // the "src/".
            if (target[0] == "src") srcPath.remove_prefix(4);
            else if (target[0] == "scenes") {
                problem(where, "game code includes a scene builder " + quoted + " (scenes/ sit above the game)");
                continue;
            } else if (!input.gameRoots.contains(std::string(target[0]))) {
                problem(where, "includes " + quoted + ", which is not a path from src/: the check cannot place it");
                continue;
            }
            // game cannot be null here: gameFrom comes from unitOfFile, which is filled only when
            // there is a game table.
            GameUnit to = UnitOf(*game, srcPath);
            if (to.row == nullptr) {
                problem(where, "includes " + quoted + ", which no row of the \"Game floors\" table holds");
                continue;
            }
            // Compares names and not rows, since two folders under one '*' row are separate units.
            // "Codes/Levels/L001" including from "Codes/Levels/L002" gets past this line and is
            // then refused, as both have the floor of their shared row.
            if (to.name == gameFrom->name) continue;
            if (IsInternalHeader(include)) {
                problem(where, "includes " + quoted + ", the internals of " + to.name + ": only " + to.name +
                                   "'s own files may include it");
            }
            // Game rows have no "may use" list, so the floor alone decides: strictly lower is
            // allowed, equal or higher needs an entry in gameKnown.
            if (to.row->floor >= gameFrom->row->floor) {
                // The key is made of unit names, so an exception for a folder under a '*' row has
                // to spell out the folder.
                auto known = gameKnownUsed.find({gameFrom->name, to.name});
                if (known != gameKnownUsed.end()) {
                    known->second = true;
                    continue;
                }
                problem(where, gameFrom->name + " (" + FloorName(gameFrom->row->floor) + ") may not use " + to.name +
                                   " (" + FloorName(to.row->floor) + "): includes " + quoted);
            }
            gameEdges[gameFrom->name].insert(to.name);
            gameEdges[to.name];
            gameEdgeAt.emplace(std::make_pair(gameFrom->name, to.name), where);
        }
    }

    // An entry earns its place only while the table forbids the edge and some include still needs
    // it. It is reported when either no longer holds, with the allowed case tested first so that
    // it gives one message and not two.
    auto checkKnown = [&](const std::vector<KnownEdge>& known, std::map<std::pair<std::string, std::string>, bool>& knownUsed,
                          bool gameEdge) {
        for (const KnownEdge& k : known) {
            bool allowed = false;
            if (gameEdge) {
                const ModuleRow* fromRow = game->Find(k.from);
                const ModuleRow* toRow = game->Find(k.to);
                allowed = fromRow != nullptr && toRow != nullptr && toRow->floor < fromRow->floor;
            } else {
                const ModuleRow* fromRow = table.Find(k.from);
                allowed = fromRow != nullptr && Allows(*fromRow, k.to);
            }
            if (allowed) {
                problem("known edge " + k.from + " -> " + k.to, "the table allows it already: drop it from the list");
            } else if (!knownUsed[{k.from, k.to}]) {
                problem("known edge " + k.from + " -> " + k.to + " (" + k.reason + ")",
                        "no include uses it any more: drop it from the list");
            }
        }
    };
    checkKnown(input.known, knownUsed, false);
    // The lambda dereferences game for game edges, hence the check.
    if (game != nullptr) checkKnown(input.gameKnown, gameKnownUsed, true);

    auto reportCycles = [&](const std::map<std::string, std::set<std::string>>& graph,
                            const std::map<std::pair<std::string, std::string>, std::string>& at, const char* kind) {
        for (const std::vector<std::string>& cycle : Cycles(graph)) {
            std::string path;
            std::string lines;
            // The cycle repeats its first module at the end, so stopping one short visits each
            // edge once. at() finds each of them, because every edge put into a graph also got its
            // first line.
            for (size_t i = 0; i + 1 < cycle.size(); ++i) {
                path += cycle[i] + " -> ";
                lines += (i ? ", " : "") + cycle[i] + " -> " + cycle[i + 1] + " at " + at.at({cycle[i], cycle[i + 1]});
            }
            path += cycle.back();
            // The problem is placed at the first edge of the cycle, and the message lists the
            // lines of all its edges, since any of them may be the one to cut.
            problem(at.at({cycle[0], cycle[1]}), std::string(kind) + " cycle " + path + " (" + lines + ")");
        }
    };
    // Engine and game are separate graphs. An include from game code into the engine is in
    // neither, as it skips the recording of edges above.
    reportCycles(edges, edgeAt, "module");
    reportCycles(gameEdges, gameEdgeAt, "game");
    return problems;
}

// Paths come out relative to root and with '/' on each platform, which is what the tests for
// "engine" and "src/" expect. A folder of dirs that does not exist is skipped without a message.
std::vector<SourceFile> ReadSources(const std::filesystem::path& root, const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    for (const std::string& dir : dirs) {
        if (!fs::is_directory(root / dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / dir)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    // Directory iterators promise no order; sorting makes the order of the problems, and the file
    // named first for a module, the same on each run.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// Lists the first path parts that mark an include as game code: src, scenes and the folders
// directly under src/, since game files also include by paths such as "Codes/...". Files lying
// directly in src/ add nothing.
std::set<std::string> GameRoots(const std::filesystem::path& root) {
    std::set<std::string> roots{"src", "scenes"};
    if (std::filesystem::is_directory(root / "src")) {
        for (const auto& entry : std::filesystem::directory_iterator(root / "src")) {
            if (entry.is_directory()) roots.insert(entry.path().filename().string());
        }
    }
    return roots;
}

}  // namespace floors
