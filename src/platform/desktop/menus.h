#pragma once

#include "platform/menu.h"

#include <QMenuBar>

namespace velto::platform {

/// Mirrors the game's main menu.
class MenuBar : public QMenuBar {
public:
    explicit MenuBar(QWidget* parent);

    void SetMenu(const Menu& menu);

    /// Follows changes to the items of the bar itself. A submenu is read when it opens.
    void Refresh();

    bool IsOpen() const;

private:
    struct Entry {
        const MenuItem* item;
        QAction* action;
        std::string caption; ///< As last shown, to spare converting it at every refresh.
    };
    std::vector<Entry> entries_;
};

} // namespace velto::platform
