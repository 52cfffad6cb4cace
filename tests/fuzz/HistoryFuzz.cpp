// Any bytes as the history file: they are refused with a named fault, or what is read is a
// history play can give that writes back to exactly those bytes and reads out as text, one
// line per game beginning with its number. The first byte says how the rest is taken
// (support/FuzzedFile.h): as the file, resealed, or as changes to a sound history.
#include <algorithm>
#include <string>
#include <vector>

#include "history/HistoryFormat.h"
#include "history/HistoryText.h"
#include "support/FuzzedFile.h"
#include "support/SampleHistory.h"

namespace {
const TBytes& SoundFile() {
    static const TBytes bytes = EncodeHistory(FullHistory());
    return bytes;
}

// The copied text: a line per game, newest first, each beginning with the game's number, as
// each row of the list does; the line above the list ends with the credit.
void CheckText(const THistory& history) {
    const std::string text = HistoryText(history);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        Check(end != std::string::npos, "every line ends with CRLF", text);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    Check(lines.size() == std::max<size_t>(1, history.Games.size()), "a line per game", text);
    for (size_t i = 0; i < history.Games.size(); ++i) {
        const std::string number = std::to_string(history.Games[i].Number);
        Check(lines[i].compare(0, number.size(), number) == 0, "a line begins with its number",
              lines[i]);
        Check(!GameDetail(history.Games[i]).empty(), "a game has its detail", number);
        Check(GameCells(history.Games[i])[0] == number, "a row begins with its number", number);
    }
    const std::string since = SinceLastGame(history);
    const std::string credit = ", credit now " + std::to_string(history.Seen.Credit);
    Check(since.size() > credit.size() &&
              since.compare(since.size() - credit.size(), credit.size(), credit) == 0,
          "the line above the list ends with the credit now", since);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TBytes bytes = FuzzedFile(data, size, SoundFile());
    std::string fault;
    const std::optional<THistory> history = DecodeHistory(bytes, fault);
    if (!history) {
        Check(!fault.empty(), "a refusal names its fault");
        return 0;
    }
    if (auto unsound = HistoryFault(*history)) Fail("what is read is sound", *unsound);
    Check(EncodeHistory(*history) == bytes, "what is read writes back to the same bytes");
    CheckText(*history);
    return 0;
}
