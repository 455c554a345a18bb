// Starts the program offscreen on the tree file of the directory given, prints the shape of the group
// tree it filled and the root's lost count, and shuts down; the start-up test runs it on a small stack.
#include <QApplication>
#include <cstdio>
#include <mutex>

#include "core/tree_guard.h"
#include "platform/qt/qt_message_pump.h"
#include "tests/app/group_tree_start.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CQtMessagePump pump;
    CDirTreeCtrl::SetTreeDirectory(argv[1]);
    grouptree::RunningProgram program;
    program.Start();
    QCoreApplication::processEvents();
    const grouptree::TreeShape s = grouptree::ShapeOf(*program.Frame()->TreeCtrl());
    int rootCount;
    {
        CTreeGuard guard(program.Doc().Tree());
        rootCount = CTreeGuard(program.Doc().Tree()).Root()->m_nLostCount;
    }
    std::printf("items=%d depth=%d root-count=%d\n", s.items, s.depth, rootCount);
    std::fflush(stdout);
    program.Close();
    return 0;
}
