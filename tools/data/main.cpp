// zor-data: the command-line tool for the people who maintain ZOR-World's game
// data and for players' support.

#include "DataTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runDataTool(app.arguments().mid(1), out, err);
}
