#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace sonwick::test {

// Path of the fake encoder program (see tests/tools/fake_encoder.cpp).
QString fakeEncoderPath();

// Writes a script for the fake encoder; lines are joined with "\n".
void writeFakeScript(const QString &path, const QStringList &lines);

// Every run recorded in a FAKE_ENCODER_LOG file, each as its argument list.
QList<QStringList> readFakeEncoderLog(const QString &path);

// An encoder's arguments with its output, the hidden file it writes beside
// the output (see StagedOutput), named as the output it stands for.
QStringList withOutputNamed(QStringList arguments);

// The hidden files in a folder that an encoder is writing (or a run left
// behind), by name; see StagedOutput.
QStringList unfinishedOutputs(const QString &folder);

} // namespace sonwick::test
