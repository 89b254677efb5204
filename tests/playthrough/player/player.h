#pragma once

#include "desktop/harness/virtual_desktop.h"
#include "playthrough/player/recording.h"
#include "playthrough/player/sample_copy.h"

namespace velto {

enum class Drawing { OpenGL, Software };

/// The statement that the program is at, as its caption tells in developer mode.
struct Statement {
    std::string script;
    int line = 0;
    std::string keyword;

    bool operator==(const Statement&) const = default;
};

/// Starts the real program and plays it as a person would, knowing only the screen and the speakers. Every
/// expectation waits until it is met; one that never is throws, and leaves a screenshot. Places are in the
/// game's own coordinates.
class Player {
public:
    Player(const VirtualDesktop& desktop, const SampleCopy& game, Drawing drawing);

    void Expect(const std::string& what, const std::function<bool()>& condition);

    // Looking.
    Statement Where() const;
    QImage Screen() const;
    QImage Screen(QRect area) const;
    void ExpectStatement(const std::string& keyword);

    /// Most of the sample's picture is on the screen. With `unlike`, only what tells the two apart counts.
    void ExpectPicture(const std::string& name, const std::string& unlike = {});

    /// The area comes to look otherwise than before the action.
    void ExpectChange(
        const std::string& what, QRect area, const std::function<void()>& action = [] {});

    /// Letters appear in the area that were not there at the last call.
    void ExpectNewText(QRect area);
    void ForgetText() { text_ = {}; }

    // Listening.
    Recording& Speakers() { return recording_; }
    void ExpectSound(const std::string& name);

    // Acting.
    void Press(const std::string& keys) const { desktop_.Press(keys); }
    void MoveMouse(QPoint place) const;

    /// Points at a button, sees it light up and clicks. The mouse stays until the outcome has been seen.
    void ClickButton(QPoint place, const std::function<void()>& outcome);

    void ExpectDialog(const std::string& title);

    /// Presses the keys that close the dialog, and waits for the game's window to be in front again.
    void CloseDialog(const std::string& keys);

    /// Answers the question that was asked with yes, and sees the program end well.
    void ConfirmQuit();

private:
    const VirtualDesktop& desktop_;
    Recording recording_;
    Process program_;
    uint32_t window_ = 0;
    QImage text_;
};

} // namespace velto
