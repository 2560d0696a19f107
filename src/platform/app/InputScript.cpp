/*
 * Reads a text of timed actions into steps sorted by time and replays them into the running game.
 * Load fetches the file and hands it to Parse, which checks the syntax and key names of every line
 * up front. RunDue then walks the steps once with the _next cursor, sending UI actions to the test
 * driver and keys to the fake input. Bad syntax refuses the whole script, while a UI target that
 * cannot be reached during the replay costs only its own step.
 */
#include "platform/app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/FileText.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/FakeInput.h"
#include "platform/ui/UiTestDriver.h"

namespace TarnEngine {

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script._file = fileName;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures by reference, so the message carries the line number current at the moment of
    // failure.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#' find returns npos and the whole line is kept. A '#' starts a comment
        // wherever it stands, so a UI path cannot contain one.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string time, action;
        if (!(words >> time)) continue;  // blank or comment
        InputScriptStep step;
        step.line = lineNo;
        // Written as a negated >= so that NaN is refused as well; `< 0` would accept it, and NaN
        // would break the ordering the sort relies on.
        if (!ParseInvariant(time, step.atSeconds) || !(step.atSeconds >= 0))
            return fail("'" + time + "' is not a time in seconds");
        if (!(words >> action)) return fail("an action is missing after the time");
        std::string rest;
        // The rest of the line is taken whole, so names with inner spaces stay in one piece. The
        // trim also removes the '\r' of Windows line ends, and an all-blank rest becomes empty
        // because npos + 1 is 0.
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        if (action == "click" || action == "press" || action == "release") {
            if (rest.empty()) return fail(action + " needs a UI object path");
            step.kind = action == "click"   ? InputScriptStep::Kind::Click
                        : action == "press" ? InputScriptStep::Kind::Press
                                            : InputScriptStep::Kind::Release;
            step.target = rest;
        } else if (action == "key" || action == "tap") {
            std::string name = rest;
            if (action == "key") {
                // The state is the last word, since key names may hold spaces. In "Left Shift
                // down" the last space is at 10, the state is "down", and the search back from 10
                // stops at 9, so the name is the first 10 characters, "Left Shift".
                size_t space = rest.find_last_of(" \t");
                std::string state = space == std::string::npos ? "" : rest.substr(space + 1);
                if (state != "down" && state != "up") return fail("key needs a key name and down or up");
                name = rest.substr(0, rest.find_last_not_of(" \t", space) + 1);
                step.kind = state == "down" ? InputScriptStep::Kind::KeyDown : InputScriptStep::Kind::KeyUp;
            } else {
                step.kind = InputScriptStep::Kind::Tap;
            }
            SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
            if (name.empty() || code == SDL_SCANCODE_UNKNOWN) return fail("unknown key '" + name + "'");
            step.target = name;
            step.scancode = code;
        } else {
            return fail("unknown action '" + action + "' (click, press, release, key, tap)");
        }
        script._steps.push_back(step);
    }
    // RunDue stops at the first step that is not due yet, so the steps must be in time order. The
    // stable sort keeps steps with equal times in file order.
    std::stable_sort(
        script._steps.begin(), script._steps.end(),
        [](const InputScriptStep& a, const InputScriptStep& b) { return a.atSeconds < b.atSeconds; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ReadFileLimited(path, kMaxBytes, text, why)) {
        error = "the script file '" + path + "': " + why;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

void InputScript::RunDue(double now) {
    // A clock summed from 1/60 s frames can land a hair below the written time; the small
    // tolerance keeps such a step from slipping to the next frame.
    while (_next < _steps.size() && _steps[_next].atSeconds <= now + 1e-9) {
        // The cursor moves on before the step runs, so a step that fails is not tried again.
        const InputScriptStep& s = _steps[_next++];
        auto scancode = static_cast<SDL_Scancode>(s.scancode);
        bool ok = true;
        switch (s.kind) {
            case InputScriptStep::Kind::Click:
                ok = UiTest::Click(Runtime::Get(), s.target);
                break;
            case InputScriptStep::Kind::Press:
                ok = UiTest::Press(Runtime::Get(), s.target);
                break;
            case InputScriptStep::Kind::Release:
                ok = UiTest::Release(Runtime::Get(), s.target);
                break;
            case InputScriptStep::Kind::KeyDown:
                FakeInput::KeyDown(scancode);
                break;
            case InputScriptStep::Kind::KeyUp:
                FakeInput::KeyUp(scancode);
                break;
            case InputScriptStep::Kind::Tap:
                FakeInput::Tap(scancode);
                break;
        }
        if (!ok)
            Log::Warning(_file + ":" + std::to_string(s.line) + ": '" + s.target +
                         "' could not be reached; step skipped");
    }
}

}  // namespace TarnEngine
