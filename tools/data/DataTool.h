#pragma once

#include <QStringList>

class QTextStream;

// zor-data: packs, unpacks and checks the scrambled data files. Returns the
// exit status: 0 success, 1 a file is missing, unreadable or not as expected,
// 2 bad arguments.
int runDataTool(const QStringList& arguments, QTextStream& out, QTextStream& err);
