#pragma once

#include <QtWidgets/QDialog>

namespace Ui
{
class frmMain;
}

// The main window: reference pane, entry pane, results table and the typing session.
// Its member functions live in one source file per concern (frmmain_*.cpp).
class frmMain : public QDialog
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- construction and closing (frmmain.cpp) ----

    // ---- text preparation, following the entry, clock (frmmain_text.cpp, frmmain_entry.cpp, frmmain_clock.cpp) ----

    // ---- key counting and hot key (frmmain_keys.cpp) ----

    // ---- metrics, results and result line (frmmain_result.cpp) ----

    // ---- text sources, collections, code hints, modes, chart (frmmain_sources.cpp, frmmain_modes.cpp) ----

private:
    Ui::frmMain *ui;
};
