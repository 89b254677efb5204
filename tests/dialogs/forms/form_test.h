// The real forms on Qt's offscreen platform, over an engine that runs no script.
#pragma once

#include "support/game_folder.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace velto {

class TMainForm;

class FormTest : public testing::Test {
protected:
    FormTest();
    ~FormTest() override;

    /// What the player does in the next modal form. The test fails if that leaves the form open.
    static void InNextForm(std::function<void()> player);

    /// In the topmost form that is open. Throws when there is none of that name.
    template <typename Widget>
    static Widget& Find(const std::string& name)
    {
        auto* widget = OpenForm().findChild<Widget*>(name.c_str());
        if (!widget)
            throw std::runtime_error("no control " + name);
        return *widget;
    }

    static QDialog& OpenForm();
    static void Click(const std::string& button);
    static void Press(Qt::Key key);

    /// As an input method commits it, in UTF-8.
    static void Type(const std::string& edit, const std::string& text);
    static std::string TextOf(const std::string& edit);

    GameFolder folder;

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<TMainForm> mainForm_;
};

} // namespace velto
