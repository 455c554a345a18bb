// Counts the paint and layout events that widgets of a window receive, for tests that check what a
// change repaints or lays out again.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QWidget>

class EventTally : public QObject {
public:
    // Watches these widgets for their paint and layout-request events.
    void Watch(std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets) w->installEventFilter(this);
    }
    int Count(QObject* o, QEvent::Type type) const { return m_counts.value({o, type}); }
    void Clear() { m_counts.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest)
            ++m_counts[{watched, event->type()}];
        return false;
    }

private:
    QHash<QPair<QObject*, QEvent::Type>, int> m_counts;
};
