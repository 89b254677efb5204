/*
 * Holds at most one instance of each dialog and wraps it in plain functions. The Show functions go
 * through The, which builds a form on first use and then returns the same one. RefreshFlagForm and
 * ClearJumpForm go through Existing instead, so they never create a form just to update it. After
 * DestroyForms, another Show call would build a fresh form.
 */
#include "settings/dialogs/dialogs.h"

#include "settings/dialogs/debug_form.h"
#include "settings/dialogs/flag_form.h"
#include "settings/dialogs/option_form.h"
#include "settings/dialogs/small_forms.h"

#include <memory>
#include <tuple>

namespace velto {
namespace {

template <typename... Kinds>
using Owned = std::tuple<std::unique_ptr<Kinds>...>;

Owned<TOptionForm, TNameForm, TFlagForm, TComForm, TDrvForm, TDebugForm, TJumpForm, THelpForm> Forms;

/// Null until the form has been shown.
template <typename Form>
std::unique_ptr<Form>& Existing()
{
    return std::get<std::unique_ptr<Form>>(Forms);
}

template <typename Form>
Form& The()
{
    if (!Existing<Form>())
        Existing<Form>() = std::make_unique<Form>();
    return *Existing<Form>();
}

} // namespace

void ShowOptionForm()
{
    The<TOptionForm>().ShowModal();
}

void ShowDebugForm(const DebugReport& report)
{
    The<TDebugForm>().ShowModal(report);
}

std::string ShowNameForm(std::string_view name)
{
    return The<TNameForm>().Ask(name);
}

std::optional<std::string> ShowCommentForm(std::string_view comment)
{
    return The<TComForm>().Ask(comment);
}

std::optional<std::filesystem::path> ShowDriveForm()
{
    return The<TDrvForm>().Ask();
}

std::optional<std::string> ShowJumpForm()
{
    return The<TJumpForm>().Ask();
}

void ShowHelpForm()
{
    The<THelpForm>().ShowModeless();
}

void ShowFlagForm()
{
    The<TFlagForm>().ShowModeless();
}

void RefreshFlagForm()
{
    if (const auto& form = Existing<TFlagForm>())
        form->RefreshSoon();
}

void ClearJumpForm()
{
    if (const auto& form = Existing<TJumpForm>())
        form->Clear();
}

void DestroyForms()
{
    // Assigning a tuple of null pointers deletes whichever forms exist. Otherwise they would live
    // until static destruction, after main has returned.
    Forms = {};
}

} // namespace velto
