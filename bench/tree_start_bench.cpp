// Figures of the program's start on large group trees (offscreen): a chain of 100,000 nested groups and
// 100,000 groups side by side, each from the tree file to a filled group tree, list and map, and the
// shut-down after it.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/qt/qt_message_pump.h"
#include "tests/app/group_tree_start.h"
#include "tests/support/snmp_agents.h"

namespace {

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

bool Measure(const char* what, grouptree::Shape shape, int nGroups) {
    testpeers::TempDir dir("pembrosk-tree-start-bench");
    CDirTreeCtrl::SetTreeDirectory(dir.Path() + "/");
    if (!grouptree::WriteGroupTree(dir.Path() + "/" + kTreeFileName, shape, nGroups,
                                   testpeers::FreeUdpPort("0.0.0.0"))) {
        std::fprintf(stderr, "cannot write the tree file\n");
        return false;
    }
    grouptree::RunningProgram program;
    QElapsedTimer t;
    t.start();
    program.Start();
    QCoreApplication::processEvents();
    const double startMs = Ms(t);
    const grouptree::TreeShape s = grouptree::ShapeOf(*program.Frame()->TreeCtrl());
    t.restart();
    program.Close();
    const double closeMs = Ms(t);
    CDirTreeCtrl::SetTreeDirectory("");
    std::printf("%s (%d groups): start %.0f ms (%d tree items, depth %d), shut-down %.0f ms\n", what, nGroups,
                startMs, s.items, s.depth, closeMs);
    return s.items == nGroups + 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CQtMessagePump pump;
    bool ok = Measure("chain of nested groups", grouptree::Shape::Chain, 100000);
    ok = Measure("groups side by side", grouptree::Shape::Siblings, 100000) && ok;
    ok = Measure("chain of nested groups", grouptree::Shape::Chain, 10000) && ok;
    return ok ? 0 : 1;
}
