// The main window's static splitter: list above, map below, a 4-pixel bar that the user cannot drag.
#pragma once

#include <QSplitter>

class CMyExSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    explicit CMyExSplitterWnd(QWidget* parent = nullptr);

    // Adds a row; the bar above it ignores the mouse and shows no resize cursor.
    void AddRow(QWidget* pane);
};
