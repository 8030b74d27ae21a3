/*
 * Checks what ObjRas does without a running pppd: listing and finding entries, refusing names that
 * are not entries, and its values before any dial. Entries are plain files written into a
 * temporary folder, which the settings name as the entry folder. The last test goes through the
 * state texts and needs no object.
 */
#include "components/dialup/ObjRas.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/dialup/enmRASCS.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

ImpostazioniPpp In(const CartellaTemporanea& cartella)
{
    ImpostazioniPpp impostazioni;
    impostazioni.CartellaVoci = cartella.path();
    // No file of this name is created, so a dial that got past the name check would raise an error
    // and fail the test instead of starting a program.
    impostazioni.ComandoPppd = cartella.file(QStringLiteral("pppd-che-non-deve-partire"));
    return impostazioni;
}

} // namespace

TEST(ObjRas, LeVociSiElencanoConPiuESiCercanoPerNomeEsatto)
{
    CartellaTemporanea cartella;
    ObjRas ras(In(cartella));
    EXPECT_EQ(ras.EnumRasEntries(), QString());
    // The list is empty here, and an empty name must not match it.
    EXPECT_FALSE(ras.CheckRasEntry(QString()));
    EXPECT_FALSE(ras.DialEntry(QStringLiteral("ufficio"), QString(), QString()));

    cartella.scrivi(QStringLiteral("ufficio"), "noauth\n");
    cartella.scrivi(QStringLiteral("sede+2"), "noauth\n");
    cartella.scrivi(QStringLiteral("Casa"), "noauth\n");
    // Qt takes a plain function as message handler, so the lambda cannot capture righe; it reaches
    // the list through this static pointer.
    static QStringList* raccolta = nullptr;
    QStringList righe;
    raccolta = &righe;
    const QtMessageHandler prima = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& testo) { raccolta->append(testo); });
    // a name with "+" cannot survive the split: left out, logged once however often the list is asked for
    const QString voci = ras.EnumRasEntries();
    // A second object lists the same folder: the excluded name is remembered for the process, not
    // for the object, so righe must still hold one line.
    EXPECT_EQ(ObjRas(In(cartella)).EnumRasEntries(), voci);
    // The handler is put back before righe goes out of scope, since later messages would be
    // appended to a list that no longer exists.
    qInstallMessageHandler(prima);
    EXPECT_EQ(voci, QStringLiteral("Casa+ufficio"));
    EXPECT_EQ(righe, QStringList{QStringLiteral("EnumRasEntries > Entry 'sede+2' Left Out: Its Name Holds '+'")});
    EXPECT_TRUE(ras.CheckRasEntry(QStringLiteral("ufficio")));
    EXPECT_FALSE(ras.CheckRasEntry(QStringLiteral("Ufficio")));
    EXPECT_FALSE(ras.CheckRasEntry(QStringLiteral("sede+2")));
    // Were "sede+2" joined into the list, the split would give "sede" and "2", and this name would
    // be found.
    EXPECT_FALSE(ras.CheckRasEntry(QStringLiteral("sede")));
    EXPECT_FALSE(ras.CheckRasEntry(QStringLiteral("uff")));
    // Names that are not entries start nothing: the pppd command given here does not even exist.
    EXPECT_FALSE(ras.DialEntry(QStringLiteral("casa"), QString(), QString()));
    EXPECT_FALSE(ras.DialEntry(QStringLiteral("sede+2"), QString(), QString()));
    EXPECT_EQ(ras.EntryNameUsed(), QString());
}

TEST(ObjRas, PrimaDiOgniChiamataIlRiaggancioNonCambiaNulla)
{
    CartellaTemporanea cartella;
    ObjRas ras(In(cartella));
    ras.HagupRasEntry();
    // Before a dial the code is 0, the same number as RASCS_OpenPort; the empty description tells
    // the two apart.
    EXPECT_EQ(ras.ConnectionStateCode(), 0);
    EXPECT_EQ(ras.ConnectionErrorCode(), 0);
    EXPECT_EQ(ras.ConnectionStateDescription(), QString());
    // Three groups of at least two digits, such as 01.02.03.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2,}\\.\\d{2,}\\.\\d{2,}$")).match(ras.Versione()).hasMatch());
}

TEST(ObjRas, OgniStatoHaIlSuoTesto)
{
    struct Caso {
        qint32 stato;
        const char* testo;
    };
    // The last two values are outside the enumeration: 22 follows the last of the first run of
    // states, and -1 lies below it.
    const Caso casi[] = {
        {RASCS_OpenPort, "Attempting To Open Port..."},
        {RASCS_ConnectDevice, "Attempting to Connect Device..."},
        {RASCS_DeviceConnected, "Device Opened"},
        {RASCS_AllDevicesConnected, "All Devices Connected"},
        {RASCS_AuthNotify, "Athentication Notification"},
        {RASCS_Authenticated, "Authenticated"},
        {RASCS_WaitForModemReset, "Waiting For Modem Rest..."},
        {RASCS_StartAuthentication, "Attempting to Open Port"},
        {RASCS_PasswordExpired, "Password Expired"},
        {RASCS_Connected, "Connected"},
        {RASCS_Disconnected, "Disconnected"},
        {22, "Unknown State"},
        {-1, "Unknown State"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.stato);
        EXPECT_EQ(DescrizioneStatoRas(caso.stato), QString::fromLatin1(caso.testo));
    }
}
