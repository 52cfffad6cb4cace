/*
 * Keeps the texts and keys of the system menu's items together, and builds from them the list of
 * items, the list of keys and the help text. KeysHelpText joins the buttons' keys from KeysText
 * with those of SystemItemKeys in one layout.
 */
#include "app/SystemItems.h"

#include <cctype>

#include "app/About.h"
#include "app/HistoryMenu.h"
#include "app/SoundMenu.h"
#include "app/StatisticsMenu.h"

const char* const HowToPlayMenuText = "How to &play\xE2\x80\xA6";
const char* const HowToPlayTitle = "How to play";
// The last flag makes the digit a function key: this is F1, not the 1 that picks a card.
const TShortcut HowToPlayKey{'1', false, false, true};
const char* const KeysMenuText = "&Keys\xE2\x80\xA6";
const char* const HistoryMenuText = "Game &history\xE2\x80\xA6";
const TShortcut HistoryKey{'H'};
const char* const StatisticsMenuText = "Stat&istics\xE2\x80\xA6";
const TShortcut StatisticsKey{'I'};
const char* const SoundMenuText = "S&ound";
const TShortcut SoundKey{'M'};

std::vector<std::string> SystemItemTexts() {
    return {HowToPlayMenuText,  AboutMenuText, HistoryMenuText,
            StatisticsMenuText, SoundMenuText, KeysMenuText};
}

std::string WithoutMark(const std::string& text) {
    std::string read = text;
    // Only the first mark is removed; a text without one comes back unchanged.
    if (const size_t mark = read.find('&'); mark != std::string::npos) read.erase(mark, 1);
    return read;
}

char AccessLetter(const std::string& text) {
    const size_t mark = text.find('&');
    // No mark, or a mark with nothing after it, gives '\0'. The cast to unsigned char is needed
    // because toupper is undefined for negative values, which bytes of UTF-8 text can be.
    return mark != std::string::npos && mark + 1 < text.size()
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[mark + 1])))
               : '\0';
}

std::vector<TKeyUse> SystemItemKeys() {
    // Apart from the first, these words are separate from the menu texts, so renaming an item
    // means changing both.
    return {{HowToPlayKey, HowToPlayTitle},
            {HistoryKey, "Game history"},
            {StatisticsKey, "Statistics"},
            {SoundKey, "Sound on or off"}};
}

std::string KeysHelpText(const TGameControls& controls) {
    std::string text = "Each button, How to play, the game history, the statistics and the sound "
                       "have a key that works wherever the focus is:\n\n" +
                       KeysText(controls);
    // KeysText ends without a line break, so each line here starts with one.
    for (const TKeyUse& use : SystemItemKeys())
        text += "\n" + ShortcutText(use.Key) + "\t" + use.What;
    return text + "\n\nWhile the cards are dealt, 1 to 5 pick a card, left to right. Tab moves "
                  "among the buttons; Space or Enter presses the one with the focus.";
}
