#include "app/program_state.h"

#include "localization/lang.h"

namespace sonwick {

ProgramState LoadProgramState(const FolderLayout &layout, const QStringList &params)
{
    ProgramState state;
    state.layout = layout;
    layout.createFolders();
    state.encoder = FirstStartSettings();
    state.settings = LoadInfoFromIni(layout, DefaultLameExe(layout.programFolder));
    // The stored mode picks the settings page; a LAME settings file loaded
    // below carries a mode of its own, which wins.
    state.encoder.Mode = state.settings.isExpertMode() ? SettingsMode::Expert : SettingsMode::Simple;
    const QString lastSettings = LastLameSettingsToLoad(state.settings, layout);
    if (!lastSettings.isEmpty())
        LoadLameSettings(state.encoder, lastSettings);
    if (!state.settings.LangFile.isEmpty())
        OpenLangFile(state.settings.LangFile);
    state.commandLine = ParseParams(params, layout.presetsFolder, [&state](const QString &path) {
        QString error;
        if (!LoadLameSettings(state.encoder, path, &error))
            state.presetFileRefusal = error;
    });
    if (!state.presetFileRefusal.isEmpty() && !state.commandLine.cmdLine.bBatchMode)
        state.commandLine.refusedLists << state.presetFileRefusal;
    return state;
}

} // namespace sonwick
