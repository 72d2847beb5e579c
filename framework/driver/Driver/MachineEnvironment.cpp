// Sections:
//   Conversions
//   Time and date
//   Network
//   User
//   Fonts

#include "Driver/MachineEnvironment.h"

#include "Driver/FileNames.h"

#include "Zelk/FileSystem.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h must come before windows.h.
#include <iphlpapi.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using Zelk::File;
using Zelk::String;
using Zelk::Vector;
using Zelk::WString;

namespace MachineEnvironment {

// Conversions

namespace {

#if !defined(_WIN32)
// Windows keeps its environment in UTF-16; narrow variables there are in the ANSI code page.
String environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? String(value) : String();
}
#endif

File fileOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return File(String(text.begin(), text.end()));
}

bool isFontFile(const std::filesystem::path& path) {
    const WString name = fileOf(path.filename()).getName();
    return FileNames::hasExtension(name, L".ttf") || FileNames::hasExtension(name, L".otf") ||
           FileNames::hasExtension(name, L".ttc");
}

#if defined(_WIN32)
WString wideEnvironment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? WString(value) : WString();
}
#endif

} // namespace

// Time and date

namespace {

#if !defined(_WIN32)
// The locale's own form of a time_put conversion, in the user's locale when the environment
// names one that the machine has, otherwise in the classic one.
WString formatNow(const char* conversion) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!localtime_r(&now, &parts))
        return WString();
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        out.imbue(std::locale::classic());
    }
    out << std::put_time(&parts, conversion);
    return Zelk::toWide(std::string_view(out.str()));
}
#endif

} // namespace

WString getTime() {
#if defined(_WIN32)
    wchar_t text[128];
    const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
    return length > 1 ? WString(text, length - 1) : WString();
#else
    return formatNow("%X");
#endif
}

WString getDate() {
#if defined(_WIN32)
    wchar_t text[128];
    const int length =
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 128);
    return length > 1 ? WString(text, length - 1) : WString();
#else
    return formatNow("%x");
#endif
}

// Network

namespace {

bool isLinkLocal(const in6_addr& address) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    return bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
}

} // namespace

WString getIPAddress() {
#if defined(_WIN32)
    ULONG size = 16 * 1024;
    // Whole 8-byte units, so that the adapter records are aligned as Windows lays them out.
    Vector<ULONGLONG> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size / sizeof(ULONGLONG) + 1);
        size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
        result = GetAdaptersAddresses(
            AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return WString();
    WString ipv6;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
         adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            wchar_t text[INET6_ADDRSTRLEN] = {};
            if (address->sa_family == AF_INET) {
                const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
                if (InetNtopW(AF_INET, &ipv4->sin_addr, text, INET6_ADDRSTRLEN))
                    return WString(text);
            } else if (address->sa_family == AF_INET6 && ipv6.empty()) {
                const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
                if (!isLinkLocal(v6->sin6_addr) &&
                    InetNtopW(AF_INET6, &v6->sin6_addr, text, INET6_ADDRSTRLEN))
                    ipv6 = text;
            }
        }
    }
    return ipv6;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return WString();
    String ipv4;
    String ipv6;
    for (const ifaddrs* item = list; item && ipv4.empty(); item = item->ifa_next) {
        if (!item->ifa_addr || !(item->ifa_flags & IFF_UP) || (item->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (item->ifa_addr->sa_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                ipv4 = text;
        } else if (item->ifa_addr->sa_family == AF_INET6 && ipv6.empty()) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(item->ifa_addr);
            if (!isLinkLocal(address->sin6_addr) &&
                inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text))
                ipv6 = text;
        }
    }
    freeifaddrs(list);
    return Zelk::toWide(ipv4.empty() ? ipv6 : ipv4);
#endif
}

namespace {

#if !defined(_WIN32)
// The "domain" line of the resolver configuration, else the first name of its "search"
// line.
String resolverDomain() {
    String text;
    try {
        text = Zelk::FileSystem::readFile(File("/etc/resolv.conf"), 64 * 1024);
    } catch (const Zelk::Exception&) {
        return String();
    }
    String search;
    std::istringstream lines(std::string(text.begin(), text.end()));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword;
        std::string name;
        if (!(words >> keyword >> name))
            continue;
        if (keyword == "domain")
            return String(name.begin(), name.end());
        if (keyword == "search" && search.empty())
            search.assign(name.begin(), name.end());
    }
    return search;
}
#endif

} // namespace

WString getDomainName() {
#if defined(_WIN32)
    wchar_t text[256];
    DWORD size = 256;
    if (GetComputerNameExW(ComputerNameDnsDomain, text, &size) && size > 0)
        return WString(text, size);
    return wideEnvironment(L"USERDOMAIN");
#else
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        const char* dot = std::strchr(host, '.');
        if (dot && dot[1])
            return Zelk::toWide(dot + 1);
    }
    String domain = resolverDomain();
    // The resolver's root domain is no domain of the machine.
    if (domain == ".")
        domain.clear();
    return Zelk::toWide(domain);
#endif
}

// User

WString getUserName() {
#if defined(_WIN32)
    wchar_t text[257];
    DWORD size = 257;
    if (GetUserNameW(text, &size) && size > 1)
        return WString(text, size - 1);
    return wideEnvironment(L"USERNAME");
#else
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    Vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && found->pw_name[0])
        return Zelk::toWide(found->pw_name);
    String name = environment("USER");
    return Zelk::toWide(name.empty() ? environment("LOGNAME") : name);
#endif
}

// Fonts

Vector<File> getFontFolders() {
    Vector<File> folders;
#if defined(_WIN32)
    WString windows = wideEnvironment(L"WINDIR");
    if (windows.empty())
        windows = wideEnvironment(L"SystemRoot");
    if (!windows.empty())
        folders.push_back(File(windows) / WString(L"Fonts"));
    const WString local = wideEnvironment(L"LOCALAPPDATA");
    if (!local.empty())
        folders.push_back(File(local) / WString(L"Microsoft\\Windows\\Fonts"));
#else
    // The XDG base directories, as font configurations of desktop systems read them.
    const String home = environment("HOME");
    const String dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty())
        folders.push_back(File(dataHome) / String("fonts"));
    else if (!home.empty())
        folders.push_back(File(home) / String(".local/share/fonts"));
    if (!home.empty())
        folders.push_back(File(home) / String(".fonts"));
    String dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    for (const String& folder : Zelk::split(dataDirs, ":"))
        if (!folder.empty())
            folders.push_back(File(folder) / String("fonts"));
#endif
    return folders;
}

Vector<File> findFontFiles(const Vector<File>& folders, std::size_t limit) {
    // Folders below a font folder; deeper ones are not entered.
    constexpr int maxNesting = 7;
    // Visits of folder entries over all folders; a font folder holds a few thousand at most.
    constexpr std::size_t maxVisits = 100000;
    Vector<File> files;
    std::size_t visits = 0;
    for (const File& folder : folders) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator walk(
            Zelk::FileSystem::nativePath(folder),
            std::filesystem::directory_options::skip_permission_denied, error);
        for (const std::filesystem::recursive_directory_iterator end; !error && walk != end;
             walk.increment(error)) {
            if (++visits > maxVisits)
                break;
            if (walk.depth() >= maxNesting)
                walk.disable_recursion_pending();
            std::error_code kind;
            if (walk->is_regular_file(kind) && isFontFile(walk->path()))
                files.push_back(fileOf(walk->path()));
        }
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.getPath() < b.getPath(); });
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (files.size() > limit)
        files.resize(limit);
    return files;
}

String readPart(const File& file, std::uint64_t offset, std::size_t size) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max()))
        return String();
    std::ifstream stream(Zelk::FileSystem::nativePath(file), std::ios::binary);
    if (!stream)
        return String();
    stream.seekg(static_cast<std::streamoff>(offset));
    if (!stream)
        return String();
    String bytes(size, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return bytes;
}

} // namespace MachineEnvironment
