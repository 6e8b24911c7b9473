#pragma once

#include <QObject>
#include <QString>

namespace sonwick {

class EncoderChoice;
struct EncoderSettings;
class FileListModel;
struct OutputOptions;

// The main window's settings in files: a settings file (preset) loaded or
// saved, and the shell script written from the selected files and the
// settings. Each takes the path a dialog returned; a failure is thrown.
class SettingsFiles : public QObject
{
    Q_OBJECT

public:
    SettingsFiles(EncoderSettings &settings, EncoderChoice &encoder, const OutputOptions &output,
                  const FileListModel &files, QObject *parent);

    void loadLameSettings(const QString &path);
    void saveLameSettings(const QString &path) const;
    void saveBatchScript(const QString &path) const;

signals:
    // The settings record holds what a file said (or, after a failure, what
    // it could); the window shows it.
    void settingsLoaded();

private:
    EncoderSettings &m_settings;
    EncoderChoice &m_encoder;
    const OutputOptions &m_output;
    const FileListModel &m_files;
};

} // namespace sonwick
