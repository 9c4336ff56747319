// The report server's reply envelope, and the document text it carries as the report client
// decodes it (8-bit text, then strict Base64).
#include "FuzzSupport.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "platform/CodePage.h"
#include "platform/Soap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray xml = fuzzsupport::Bytes(data, size);
    for (const QString& operation : {QStringLiteral("GetReportContent"), QStringLiteral("SendEmailViaService")}) {
        const Soap::Reply reply = Soap::ReadReply(xml, operation);
        fuzzsupport::Check(reply.Ok || reply.Result.isEmpty(), "a failed reply carries no result");
        if (reply.Ok) Base64Decode(CodePage::ToWin1257(reply.Result));
    }
    return 0;
}
