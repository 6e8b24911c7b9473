#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace sonwick {

// The version in the first line of `lame --version` ("LAME 64bits version
// 3.100 (http://lame.sf.net)" gives "3.100"); empty when there is none.
QString LameVersionFromOutput(const QString &output);

// Asks an encoder its version (`<encoder> --version`) once per encoder file
// and keeps the answer. Asking never blocks the caller: the answer arrives
// through versionKnown. An encoder that cannot be started, or whose answer
// holds no LAME version, has the empty version.
class EncoderVersionProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 5000;

    explicit EncoderVersionProbe(QObject *parent = nullptr);
    ~EncoderVersionProbe() override;

    // The version known for the encoder; empty, with *known false, while it
    // is being asked (asking starts on the first call).
    QString version(const QString &encoderPath, bool *known = nullptr);
    // Asks and waits for the answer (at most TimeoutMs): for batch runs,
    // which need it before they build the command line.
    QString versionNow(const QString &encoderPath);

signals:
    void versionKnown(const QString &encoderPath, const QString &version);

private:
    struct Entry
    {
        bool known = false;
        QString version;
    };
    // The cache key: the encoder file as found, with its modification time,
    // so that a replaced encoder is asked again.
    static QString keyOf(const QString &encoderPath);
    void ask(const QString &encoderPath, const QString &key);

    QHash<QString, Entry> m_versions;
};

} // namespace sonwick
