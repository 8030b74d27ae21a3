/*
 * Holds the texts that switch character attributes on and off, with defaults ready from
 * construction, so an object is usable without a load. Getters and setters work on plain strings,
 * and CaricaComandi tests the database without touching them. The link to the engine is weak and
 * serves the log.
 */
#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <memory>

// Forward declarations are enough here: the engine is held through a weak pointer and ObjVelmora
// is named just as a friend.
class MotoreDocumenti;
class ObjVelmora;

// The character-mode markers that the import writes into page text and the row splitting and drawing read:
// one marker to switch each attribute on and one to switch it off. The engine owns one instance.
class CComandiCaratteri {
public:
    // A new object has the default markers and no engine; until it is linked, its log lines go
    // nowhere.
    CComandiCaratteri() = default;

    // The two fixed markers that stand for a second pair of compressed on and off.
    static QString AttivazioneCompressoAlternativa() { return QStringLiteral("]%$QU1["); }
    // The alternative pair is static and has no setter, so changing the compressed markers below
    // leaves it as it is.
    static QString DisattivazioneCompressoAlternativa() { return QStringLiteral("]%$QU0["); }

    QString AttivazioneGrassetto() const { return m_attivazioneGrassetto; }
    // The setters keep the text exactly as given, blanks and empty text included. Writer and
    // reader of page text must use the same value, so a marker changed between the two is no
    // longer recognised in text already written.
    void setAttivazioneGrassetto(const QString& Nuova_AttivazioneGrassetto) { m_attivazioneGrassetto = Nuova_AttivazioneGrassetto; }
    QString DisattivazioneGrassetto() const { return m_disattivazioneGrassetto; }
    void setDisattivazioneGrassetto(const QString& Nuova_DisattivazioneGrassetto) { m_disattivazioneGrassetto = Nuova_DisattivazioneGrassetto; }
    QString AttivazioneItalico() const { return m_attivazioneItalico; }
    void setAttivazioneItalico(const QString& Nuova_AttivazioneItalico) { m_attivazioneItalico = Nuova_AttivazioneItalico; }
    QString DisattivazioneItalico() const { return m_disattivazioneItalico; }
    void setDisattivazioneItalico(const QString& Nuova_DisattivazioneItalico) { m_disattivazioneItalico = Nuova_DisattivazioneItalico; }
    QString AttivazioneSottolineato() const { return m_attivazioneSottolineato; }
    void setAttivazioneSottolineato(const QString& Nuova_AttivazioneSottolineato) { m_attivazioneSottolineato = Nuova_AttivazioneSottolineato; }
    QString DisattivazioneSottolineato() const { return m_disattivazioneSottolineato; }
    void setDisattivazioneSottolineato(const QString& Nuova_DisattivazioneSottolineato) { m_disattivazioneSottolineato = Nuova_DisattivazioneSottolineato; }
    QString AttivazioneBarrato() const { return m_attivazioneBarrato; }
    void setAttivazioneBarrato(const QString& Nuova_AttivazioneBarrato) { m_attivazioneBarrato = Nuova_AttivazioneBarrato; }
    QString DisattivazioneBarrato() const { return m_disattivazioneBarrato; }
    void setDisattivazioneBarrato(const QString& Nuova_DisattivazioneBarrato) { m_disattivazioneBarrato = Nuova_DisattivazioneBarrato; }
    // These are the changeable compressed markers; code that looks for compressed mode has to
    // consider the fixed alternative pair as well.
    QString AttivazioneCompresso() const { return m_attivazioneCompresso; }
    void setAttivazioneCompresso(const QString& Nuova_AttivazioneCompresso) { m_attivazioneCompresso = Nuova_AttivazioneCompresso; }
    QString DisattivazioneCompresso() const { return m_disattivazioneCompresso; }
    void setDisattivazioneCompresso(const QString& Nuova_DisattivazioneCompresso) { m_disattivazioneCompresso = Nuova_DisattivazioneCompresso; }
    QString AttivazioneDodicesimi() const { return m_attivazioneDodicesimi; }
    void setAttivazioneDodicesimi(const QString& Nuova_AttivazioneDodicesimi) { m_attivazioneDodicesimi = Nuova_AttivazioneDodicesimi; }
    QString DisattivazioneDodicesimi() const { return m_disattivazioneDodicesimi; }
    void setDisattivazioneDodicesimi(const QString& Nuova_DisattivazioneDodicesimi) { m_disattivazioneDodicesimi = Nuova_DisattivazioneDodicesimi; }
    QString AttivazioneDoppiaAltezza() const { return m_attivazioneDoppiaAltezza; }
    void setAttivazioneDoppiaAltezza(const QString& Nuova_AttivazioneDoppiaAltezza) { m_attivazioneDoppiaAltezza = Nuova_AttivazioneDoppiaAltezza; }
    QString DisattivazioneDoppiaAltezza() const { return m_disattivazioneDoppiaAltezza; }
    void setDisattivazioneDoppiaAltezza(const QString& Nuova_DisattivazioneDoppiaAltezza) { m_disattivazioneDoppiaAltezza = Nuova_DisattivazioneDoppiaAltezza; }

    // True when the formats database and its table "ComandiCaratteri" open; no marker is read from it.
    // Error 53 when there is no file at the path.
    bool CaricaComandi(const QString& DatabaseFormati);

private:
    // The friends can reach the private link to the engine, which other callers cannot set.
    friend class ObjVelmora;
    friend class ProvaFormati;

    // Replaces an earlier link; an empty pointer detaches the object from the log.
    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    // Gives null when no engine was set or it has been destroyed. The returned pointer keeps the
    // engine alive while the caller uses it, so test it and hold it for the whole call.
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    void EventoLog(const QString& testo, LogTipiEventi tipo) const;

    // Weak because the engine owns this object: a shared pointer back to it would form a cycle and
    // neither would be freed.
    std::weak_ptr<MotoreDocumenti> m_motore;
    // The defaults share one shape of seven characters: "]%$", two letters for the attribute, 1
    // for on or 0 for off, and "[". Bold text is thus written as "]%$GR1[text]%$GR0[". The two
    // letters must differ between attributes, or one marker would switch two of them.
    QString m_attivazioneGrassetto = QStringLiteral("]%$GR1[");
    QString m_disattivazioneGrassetto = QStringLiteral("]%$GR0[");
    QString m_attivazioneItalico = QStringLiteral("]%$IT1[");
    QString m_disattivazioneItalico = QStringLiteral("]%$IT0[");
    QString m_attivazioneSottolineato = QStringLiteral("]%$ST1[");
    QString m_disattivazioneSottolineato = QStringLiteral("]%$ST0[");
    QString m_attivazioneBarrato = QStringLiteral("]%$BR1[");
    QString m_disattivazioneBarrato = QStringLiteral("]%$BR0[");
    QString m_attivazioneCompresso = QStringLiteral("]%$CM1[");
    QString m_disattivazioneCompresso = QStringLiteral("]%$CM0[");
    QString m_attivazioneDodicesimi = QStringLiteral("]%$DO1[");
    QString m_disattivazioneDodicesimi = QStringLiteral("]%$DO0[");
    QString m_attivazioneDoppiaAltezza = QStringLiteral("]%$DA1[");
    QString m_disattivazioneDoppiaAltezza = QStringLiteral("]%$DA0[");
};
