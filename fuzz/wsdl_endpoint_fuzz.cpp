// The report service's address as read from a service description file in the program folder.
#include "FuzzSupport.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "platform/Soap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReportServiceSettings settings;
    const QString path = fuzzsupport::ScratchPath(settings.WsdlFileName);
    fuzzsupport::WriteFile(path, fuzzsupport::Bytes(data, size));
    Soap::EndpointFromWsdl(path, settings.ServiceName, settings.PortName);
    Soap::EndpointFromWsdl(path, QString(), QString());
    return 0;
}
