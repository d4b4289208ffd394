/*
 * Turns script text into calls on the harness. Run feeds the lines in order to RunLine, which cuts
 * off the comment, splits the rest into words and walks a chain of command tests; the first match
 * checks its arguments, calls the harness and returns. The runner keeps nothing between lines, so
 * later lines see earlier ones only through the state of the harness. A bad argument and a harness
 * failure both come back as false with a message, and Run stops there.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

// Any run of blanks is one separator, so a blank line gives an empty list, and a carriage return
// at the line's end never sticks to the last word.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word as a number (no trailing characters).
template <typename Number>
bool ToNumber(const std::string& text, Number& out) {
    // from_chars stops at the first character it cannot use: "3x" leaves ptr before end and is
    // refused, as is "2.5" read as a whole number. It takes no leading plus sign.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The rest of the line after the command word (paths and file names may hold spaces).
std::string Rest(const std::string& line, const std::string& command) {
    // The command must occur in the line. For a first word the first match is the word itself,
    // since only blanks stand before it.
    size_t at = line.find(command);
    std::string rest = line.substr(at + command.size());
    size_t b = rest.find_first_not_of(" \t");
    size_t e = rest.find_last_not_of(" \t\r");
    // Blanks inside the text stay. For "  a b " b is 2 and e is 4, so three characters, "a b", are
    // kept.
    return b == std::string::npos ? std::string{} : rest.substr(b, e - b + 1);
}

}  // namespace

bool ScriptRunner::RunLine(const std::string& rawLine, std::string& error) {
    // Without a '#' find gives npos and the whole line stays. The cut comes before any parsing, so
    // no path or text argument can hold a '#'.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    auto w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // The count includes the command word: "tap X Y" needs 3.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() == n) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    // Used as `call || failed()`: a call that succeeds skips it, one that fails has the harness's
    // message copied and yields false.
    auto failed = [&] {
        error = harness_.Error();
        return false;
    };

    if (cmd == "advance") {
        double s;
        if (!need(2, "advance SECONDS")) return false;
        if (!ToNumber(w[1], s)) return (error = "advance needs a number of seconds", false);
        return harness_.Advance(s) || failed();
    }
    if (cmd == "play") {
        double s;
        if (!need(2, "play SECONDS")) return false;
        if (!ToNumber(w[1], s)) return (error = "play needs a number of seconds", false);
        return harness_.Play(s) || failed();
    }
    if (cmd == "frames") {
        long long n;
        if (!need(2, "frames N")) return false;
        if (!ToNumber(w[1], n) || n < 0) return (error = "frames needs a whole number >= 0", false);
        harness_.Frames(static_cast<int>(n));
        return true;
    }
    if (cmd == "clock") {
        // The plus sign tells a shift from a set time and is cut off before parsing, because
        // ToNumber would refuse it.
        if (w.size() == 2 && !w[1].empty() && w[1][0] == '+') {
            double s;
            if (!ToNumber(w[1].substr(1), s)) return (error = "clock +SECONDS needs a number", false);
            return harness_.ClockShift(s) || failed();
        }
        if (w.size() == 3) {
            // Splitting made two words of the date and the time; one space joins them again for
            // the parser.
            auto moment = engine::DateTime::Parse(w[1] + " " + w[2], Harness::kClockFormat);
            if (!moment) return (error = "clock needs YYYY-MM-DD HH:MM:SS", false);
            return harness_.ClockSet(*moment) || failed();
        }
        error = "usage: clock +SECONDS | clock YYYY-MM-DD HH:MM:SS";
        return false;
    }
    if (cmd == "tap") {
        double x, y;
        if (!need(3, "tap X Y")) return false;
        if (!ToNumber(w[1], x) || !ToNumber(w[2], y)) return (error = "tap needs two numbers from 0 to 1", false);
        return harness_.Tap(static_cast<float>(x), static_cast<float>(y)) || failed();
    }
    if (cmd == "drag") {
        double v[5];
        if (!need(6, "drag X1 Y1 X2 Y2 SECONDS")) return false;
        for (int i = 0; i < 5; ++i)
            if (!ToNumber(w[i + 1], v[i])) return (error = "drag needs four numbers from 0 to 1 and the seconds", false);
        return harness_.Drag(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                             static_cast<float>(v[3]), v[4]) ||
               failed();
    }
    if (cmd == "press") {
        // Taken from the line, not from the words, so a path with spaces arrives whole.
        std::string path = Rest(line, "press");
        if (path.empty()) return (error = "usage: press PATH", false);
        return harness_.Press(path) || failed();
    }
    if (cmd == "type") {
        // type PATH TEXT: the path is one word, the text the rest of the line.
        if (w.size() < 3) return (error = "usage: type PATH TEXT", false);
        // The search starts behind the command word, or a short path could match inside it: in
        // "type e hi" the path is found at 5, not at the 'e' of "type" at 3.
        const size_t pathAt = line.find(w[1], line.find(cmd) + cmd.size());
        // An empty command matches at position 0, so Rest only trims here.
        const std::string text = Rest(line.substr(pathAt + w[1].size()), "");
        return harness_.Type(w[1], text) || failed();
    }
    if (cmd == "focus") {
        if (!need(2, "focus lost|gained")) return false;
        if (w[1] == "lost") harness_.FocusLost();
        else if (w[1] == "gained") harness_.FocusGained();
        else return (error = "usage: focus lost|gained", false);
        return true;
    }
    if (cmd == "back") return need(1, "back") && (harness_.BackKey() || failed());
    // Pause gives no result to test, so the comma supplies the true; with a wrong word count need
    // has set the message and the harness is not called.
    if (cmd == "pause") return need(1, "pause") && (harness_.Pause(), true);
    if (cmd == "resume") return need(1, "resume") && (harness_.Resume(), true);
    if (cmd == "quit") return need(1, "quit") && (harness_.Quit(), true);
    if (cmd == "restart") return need(1, "restart") && (harness_.Restart() || failed());
    if (cmd == "reward") {
        long long n;
        if (!need(3, "reward KIND N")) return false;
        if (!ToNumber(w[2], n)) return (error = "reward needs a whole amount", false);
        return harness_.Reward(w[1], n) || failed();
    }
    if (cmd == "scratches") {
        long long n;
        if (!need(2, "scratches N")) return false;
        // The limits are checked on the long long, before the cast to int.
        if (!ToNumber(w[1], n) || n < 0 || n > 1000) return (error = "scratches needs a whole number from 0 to 1000", false);
        return harness_.Scratches(static_cast<int>(n)) || failed();
    }
    if (cmd == "spawn") {
        long long type;
        double x, z;
        if (!need(5, "spawn KIND TYPE X Z")) return false;
        if (!ToNumber(w[2], type) || !ToNumber(w[3], x) || !ToNumber(w[4], z))
            return (error = "spawn needs a kind, a whole type and two numbers from 0 to 1", false);
        return harness_.Spawn(w[1], static_cast<int>(type), static_cast<float>(x), static_cast<float>(z)) || failed();
    }
    if (cmd == "crazypoints") {
        long long n;
        if (!need(2, "crazypoints N")) return false;
        if (!ToNumber(w[1], n)) return (error = "crazypoints needs a whole number", false);
        return harness_.CrazyTimePoints(n) || failed();
    }
    if (cmd == "ad") {
        if (!need(2, "ad watched|closed|nofill")) return false;
        return harness_.AdAnswer(w[1]) || failed();
    }
    if (cmd == "dump") {
        std::string file = Rest(line, "dump");
        if (file.empty()) return (error = "usage: dump FILE", false);
        return harness_.DumpTo(file) || failed();
    }
    if (cmd == "screenshot") {
        std::string file = Rest(line, "screenshot");
        if (file.empty()) return (error = "usage: screenshot FILE", false);
        return harness_.Screenshot(file) || failed();
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

int ScriptRunner::Run(const std::string& script, const std::string& scriptName, std::ostream& err) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in the message matches the one an
        // editor shows.
        ++number;
        std::string error;
        if (!RunLine(line, error)) {
            // Gives, for example, "demo.txt:3: unknown command 'jump'", then the line as written,
            // its comment included.
            err << scriptName << ":" << number << ": " << error << "\n    " << line << "\n";
            return 1;
        }
    }
    return 0;
}
