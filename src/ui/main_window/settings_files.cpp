/*
 * Moves the encoder settings between the record and files, and writes a shell script from the
 * selected list rows. loadLameSettings reports the load to the window before any failure is
 * thrown, and lets the encoder choice check the loaded settings only on success. saveBatchScript
 * gathers the encoder path, the encoding and decoding parameters, the niceness and the output
 * folder and name options into ScriptOptions for SaveShellScript.
 */
#include "ui/main_window/settings_files.h"

#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "frame/output_options.h"
#include "jobs/script_export.h"
#include "platform/process_priority.h"
#include "settings/encoder_settings.h"
#include "ui/main_window/encoder_choice.h"

#include <stdexcept>

namespace sonwick {

SettingsFiles::SettingsFiles(EncoderSettings &settings, EncoderChoice &encoder, const OutputOptions &output,
                             const FileListModel &files, QObject *parent)
    : QObject(parent), m_settings(settings), m_encoder(encoder), m_output(output), m_files(files)
{
}

void SettingsFiles::loadLameSettings(const QString &path)
{
    QString error;
    const bool loaded = LoadLameSettings(m_settings, path, &error);
    // Emitted before the throw, so the window also shows what a failed load left in the record.
    emit settingsLoaded();
    if (!loaded)
        throw std::runtime_error(error.toStdString());
    m_encoder.checkLoadedSettings();
}

void SettingsFiles::saveLameSettings(const QString &path) const
{
    QString error;
    // The user asked for this file; a failure must not pass for success.
    if (!SaveLameSettings(m_settings, path, &error))
        throw std::runtime_error(error.toStdString());
}

void SettingsFiles::saveBatchScript(const QString &path) const
{
    ScriptOptions options;
    options.encoderPath = m_encoder.path();
    options.encodingParams = GetEncodingParams(m_settings, false, m_encoder.capabilities());
    options.decodingParams = GetDecodingParams(m_settings);
    options.niceness = RunnableNiceness(EncoderNiceness(m_settings));
    // Only rbUseBelow is read: a record with both folder options cleared is written as the input's
    // own folder.
    options.outputFolderChoice =
        m_output.rbUseBelow ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
    options.outputFolderText = m_output.OutDir;
    options.keepFolderStructure = m_output.chKeepFolderStructure;
    options.namePattern = m_output.OutNamePattern;
    // Only the rows selected in the list become the script's inputs.
    SaveShellScript(path, SelectedRunInputs(m_files), options);
}

} // namespace sonwick
