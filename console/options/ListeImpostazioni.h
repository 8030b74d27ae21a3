#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QComboBox;

// The lists of both editors of the settings whose entries are not the form's own: printers, fax and e-mail
// slips, fax image formats, dial-up entries, copies handling and modem strings. Each item carries its code as
// its data; a filler appends and leaves the list without a selection unless it says otherwise, and what it
// appends picks nothing: the list's pick handler runs only for the selection the filler names.
namespace ListeImpostazioni {

// The two editors differ in a few texts.
enum class Modulo { Opzioni, Procedura };

// The name of our PDF printer when the settings name none.
inline const QString StampantePdfPredefinita = QStringLiteral("Velmora PDF");

// The printers a job can go to, our PDF printer (named as the settings name it) among them.
QStringList StampantiDelSistema(const QString& nomeStampanteAcrobat);

void CaricaListaStampanti(QComboBox* lista, const QStringList& stampanti);
// "Mai", "Sempre", "Solo se indicati" and the three fax slip models; then the mode of StampaCedFax selected.
void CaricaListaCedoliniFax(QComboBox* cmbCedoliniFax, QComboBox* cmbTipoCedFax, qint16 StampaCedFax);
void CaricaListaCedoliniEmail(QComboBox* cmbTipoCedEmail);
// The five formats; the stored one selected, else the first.
void CaricaListaFormatiImmagini(QComboBox* cmbFormatoImmagineFaxModem, qint32 FormatoImmaginiFaxModem, Modulo modulo);
// The dial-up entries from their list joined by "+".
void CaricaConnessioniRas(QComboBox* cmbConnessioniRAS, const QString& connessioni);
void CaricaGestioneCopie(QComboBox* cmbGestioneCopie);
void CaricaStringheModem(QComboBox* inizializzazione, QComboBox* resettaggio, Modulo modulo);

// Clears the selection, then selects the first entry of exactly that text (or data); false when none.
bool SelezionaTesto(QComboBox* lista, const QString& testo);
bool SelezionaValore(QComboBox* lista, int valore);

// The example pictures: 1 to 3 the slip models (model + 1), 101 to 103 the copies handling (code + 101).
QPixmap ImmagineEsempio(int risorsa);

} // namespace ListeImpostazioni
