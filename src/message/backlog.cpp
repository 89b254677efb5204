// Writing the backlog, and going back into it.
#include "display/sprite.h"
#include "script/script.h"

#include <utility>

namespace velto {
namespace {

/// A message without a voice command has no place of its own to return to, so it shares that of the message
/// before it.
void InheritSnapshot(tagBACKLOG& backlog)
{
    backlog.Entry(0) = backlog.count > 0 ? backlog.Entry(1) : tagBACKLOG_ENTRY{};
    backlog.Entry(0).startsPage = true;
}

} // namespace

void CScript::OpenBacklogEntry()
{
    tagBACKLOG_ENTRY& entry = State->backlog.Entry(0);
    entry.scriptName = State->scriptName.View();
    entry.messageIndex = State->messageIndex;
    std::memcpy(entry.variables, State->variables, sizeof entry.variables);
    std::memcpy(entry.flags, State->flags, sizeof entry.flags);
    entry.layers.CopyFrom(State->layers);
    entry.pan = State->pan;
    entry.sounds.CopyFrom(State->sounds);
    entry.startsPage = NewPage;
    backlogEntryOpen_ = true;
}

void CScript::CloseBacklogEntry(std::string_view speaker, std::string_view text)
{
    if (!std::exchange(backlogEntryOpen_, false))
        InheritSnapshot(State->backlog);

    tagBACKLOG_ENTRY& entry = State->backlog.Entry(0);
    entry.speaker = speaker;
    entry.text = text;
    entry.voice = State->voice;
    entry.windowPicture = State->window.picture;
    entry.windowX = State->window.x;
    entry.windowY = State->window.y;
    entry.pan = State->pan;
    State->backlog.Advance();
}

void CScript::RewriteBacklogEntry(std::string_view text)
{
    backlogEntryOpen_ = State->backlog.count > 0;
    State->backlog.StepBack(1);
    CloseBacklogEntry({}, text);
}

void CScript::ReturnToEntry(int age)
{
    // An entry's text is the whole page up to its message, so the entry before holds the page without it.
    NewPage = State->backlog.StartsPage(age);
    PageText = NewPage ? "" : State->backlog.Entry(age + 1).text.View();
    State->backlog.StepBack(age);

    ResumeAtMessage();
    RefreshMessageFont();
    ShowMessageWindow();
    ClearNamePlate();
    Sprites[SPR_MESSAGE_SOURCE]->Release();
    RedrawPage();
    ShowKoukando();
}

} // namespace velto
