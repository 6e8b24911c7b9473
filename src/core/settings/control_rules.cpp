/*
 * Computes the enabled state of named window controls from an encoder settings record and a few
 * window inputs. InitControls fills one EnabledStates map by calling the rule groups in a fixed
 * order. It then switches off the controls of every switch the installed encoder lacks, so that
 * last step overrides any rule before it. Within a group, later rules read earlier states through
 * at(). A dependent control, such as an edit box under its check or an up-down beside its box,
 * must therefore be set after the control it follows. A name no rule sets reads as disabled.
 */
#include "settings/encoder_settings.h"

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

// Map from objectName to enabled; setting a name again overwrites it, so the last rule to name a
// control wins.
class EnabledStates
{
public:
    void set(const QString &name, bool enabled) { m_states.insert(name, enabled); }
    void set(std::initializer_list<QString> names, bool enabled)
    {
        for (const QString &name : names)
            set(name, enabled);
    }
    // A name not yet set reads as false, so reading a control before its own rule has run gives
    // disabled.
    bool at(const QString &name) const { return m_states.value(name, false); }
    // Moves the collected states out; it is called once, after every rule has run, and the states
    // are not read afterwards.
    QHash<QString, bool> take() { return std::move(m_states); }

private:
    QHash<QString, bool> m_states;
};

void settingsTypeRules(EnabledStates &e, const EncoderSettings &s, const ControlRuleInputs &inputs)
{
    const bool presets = s.SettingsType == SettingsTypeChoice::rbLamePresets;
    const bool free = s.SettingsType == SettingsTypeChoice::rbFreeBitstream;
    const bool custom = s.SettingsType == SettingsTypeChoice::rbLameCustom;
    // BitrateType only counts on the custom page: with presets or free bitstream, cbr, abr and vbr
    // are all false whatever BitrateType holds.
    const bool cbr = custom && s.BitrateType == BitrateTypeChoice::rbCbr;
    const bool abr = custom && s.BitrateType == BitrateTypeChoice::rbAbr;
    const bool vbr = custom && s.BitrateType == BitrateTypeChoice::rbVbr;

    e.set(u"cbPresets"_s, presets);
    e.set({u"edFreeBitstream"_s, u"udFreeBitstream"_s}, free);
    e.set({u"rbVbr"_s, u"rbAbr"_s, u"rbCbr"_s}, custom);
    e.set(u"cbCbrBitrate"_s, cbr);
    e.set({u"edAbrBitrate"_s, u"udAbrBitrate"_s}, abr);
    e.set({u"chVbrQuality"_s, u"chVbrMinMax"_s}, vbr);
    e.set(u"cbVbrQuality"_s, vbr && s.chVbrQuality);
    e.set({u"cbVbrMinBitrate"_s, u"cbVbrMaxBitrate"_s}, vbr && s.chVbrMinMax);
    // Under CBR or ABR the enforce check keeps its previous enabled state, or enabled when
    // previousEnabled lacks the name. Under VBR it follows the min/max check, and otherwise it is
    // off. For example, custom VBR with chVbrMinMax false disables it.
    if (cbr || abr)
        e.set(u"chEnforceMinBitrate"_s, inputs.previousEnabled.value(u"chEnforceMinBitrate"_s, true));
    else
        e.set(u"chEnforceMinBitrate"_s, vbr && s.chVbrMinMax);
    // Only CBR and free bitstream disable the VBR parameter group and the tag list; presets, ABR
    // and VBR keep them.
    e.set({u"gbVBRParams"_s, u"cbVbrTag"_s}, presets || abr || vbr);
    // ABR takes no VBR algorithm (the command line leaves it out).
    e.set(u"cbVbrAlgorithm"_s, presets || vbr);
}

// Every tag field follows the add-tag check; the track number boxes also need automatic numbering
// off.
void tagRules(EnabledStates &e, const ControlRuleInputs &inputs)
{
    const bool tag = inputs.chAddId3Tag;
    e.set({u"edArtist"_s, u"edAlbum"_s, u"edTitle"_s, u"edSubtitle"_s, u"edBand"_s, u"edComposer"_s,
           u"edConductor"_s, u"chAutoNumbering"_s, u"cbPartOfSet"_s, u"cbPartOfSet2"_s, u"cbGenres"_s,
           u"cbLCat"_s, u"cbYear"_s, u"meComment"_s, u"chAddEncoderInfo"_s, u"actEnterFileName"_s},
          tag);
    e.set(u"cbTrackNo"_s, tag && !inputs.chAutoNumbering);
    // Copies the state just computed, so this line must stay after the cbTrackNo line.
    e.set(u"cbTrackNo2"_s, e.at(u"cbTrackNo"_s));
}

void advancedRules(EnabledStates &e, const EncoderSettings &s)
{
    const bool customFilters = s.Filters == FiltersChoice::rbFiltersCustom;
    // The four filter checks are editable only with custom filters; the filter boxes below read
    // these states, so this line must come first.
    e.set({u"chLFilter"_s, u"chLFilterWidth"_s, u"chHFilter"_s, u"chHFilterWidth"_s}, customFilters);
    // A box that belongs to a check is editable when its check is on and itself editable.
    e.set(u"edLFilter"_s, s.chLFilter && e.at(u"chLFilter"_s));
    e.set(u"edLFilterWidth"_s, s.chLFilterWidth && e.at(u"chLFilterWidth"_s));
    e.set(u"edHFilter"_s, s.chHFilter && e.at(u"chHFilter"_s));
    e.set(u"edHFilterWidth"_s, s.chHFilterWidth && e.at(u"chHFilterWidth"_s));

    // The output frequency and swap-bytes checks are always enabled here; only the missing-switch
    // step in InitControls can turn them off.
    e.set(u"chOutputFrequency"_s, true);
    e.set(u"cbOutputFrequency"_s, s.chOutputFrequency);
    e.set(u"cbDeEmphasis"_s, s.chDeEmphasis);
    e.set({u"cbInputFrequency"_s, u"cbInputBitwidth"_s, u"chDownmix"_s}, s.chRaw);
    e.set(u"chSwapBytes"_s, true);
    e.set(u"edScale"_s, s.chScale);
    e.set(u"edScaleL"_s, s.chScaleL);
    e.set(u"edScaleR"_s, s.chScaleR);

    // Disabling ATH locks every ATH sub-check. Each sub-box then needs both its check ticked and
    // that check enabled: chAthType on with chAthDisable on still leaves cbAthType disabled. The
    // up-downs copy their edit boxes.
    e.set({u"chAthShort"_s, u"chAthOnly"_s, u"chAthType"_s, u"chAthLower"_s, u"chAthAAType"_s,
           u"chAthAASensitivity"_s},
          !s.chAthDisable);
    e.set(u"cbAthType"_s, s.chAthType && e.at(u"chAthType"_s));
    e.set(u"edAthLower"_s, s.chAthLower && e.at(u"chAthLower"_s));
    e.set(u"udAthLower"_s, e.at(u"edAthLower"_s));
    e.set(u"cbAthAAType"_s, s.chAthAAType && e.at(u"chAthAAType"_s));
    e.set(u"edAthAASensitivity"_s, s.chAthAASensitivity && e.at(u"chAthAASensitivity"_s));
    e.set(u"udAthAASensitivity"_s, e.at(u"edAthAASensitivity"_s));

    e.set(u"cbSubstep"_s, s.chSubstep);
    e.set({u"chPsyUseShort"_s, u"chPsyOnlyShort"_s}, !s.chPsyNoShort);
    e.set(u"edTonality"_s, s.chTonality);
    e.set(u"edMSTuning"_s, s.chMSTuning);
    e.set(u"edNsBass"_s, s.chNsBass);
    e.set(u"edNsAlto"_s, s.chNsAlto);
    e.set(u"edNsTreble"_s, s.chNsTreble);
    e.set(u"edNsSfb21"_s, s.chNsSfb21);
    e.set({u"edShortBlockThresholdX"_s, u"edShortBlockThresholdY"_s}, s.chShortBlockThreshold);
    e.set(u"edInterChannel"_s, s.chInterChannel);
    e.set({u"edExpXN"_s, u"edExpXM"_s}, s.chExpX);
    e.set(u"edExpZN"_s, s.chExpZ);
}

void simpleRules(EnabledStates &e, const EncoderSettings &s)
{
    const bool bitrate = s.Target == TargetChoice::rbSimpleBitrate;
    const bool quality = s.Target == TargetChoice::rbSimpleQuality;
    e.set({u"tbSimpleBitrate"_s, u"lblSimpleBitrate"_s, u"lblSimpleBitrateValue"_s, u"gbSimpleBitrate"_s},
          bitrate);
    // The CBR check also needs a bitrate that IsStandardBitrate accepts; any other slider value
    // keeps it disabled even with the bitrate target chosen.
    e.set(u"chSimpleCbr"_s, bitrate && IsStandardBitrate(s.tbSimpleBitrate));
    e.set({u"tbSimpleQuality"_s, u"cbSimpleVbrAlgorithm"_s, u"lblSimpleQuality"_s, u"lblSimpleQualityValue"_s,
           u"lblSimpleVbrAlgorithm"_s, u"gbSimpleQuality"_s},
          quality);
}

} // namespace

QHash<QString, bool> InitControls(const EncoderSettings &settings, const ControlRuleInputs &inputs)
{
    EnabledStates e;
    e.set(u"edOutDir"_s, inputs.rbUseBelow);
    // The browse button follows the output-folder box, which follows the "use below" choice.
    e.set(u"btnBrowseOutDir"_s, e.at(u"edOutDir"_s));
    settingsTypeRules(e, settings, inputs);
    tagRules(e, inputs);
    advancedRules(e, settings);
    simpleRules(e, settings);
    // A switch the installed encoder lacks cannot be chosen.
    for (const QString &option : inputs.capabilities.missingSwitches) {
        // ControlsOfSwitch gives nothing for a switch outside its table, so such a switch disables
        // no control.
        for (const QString &control : ControlsOfSwitch(option))
            e.set(control, false);
    }
    return e.take();
}

} // namespace sonwick
