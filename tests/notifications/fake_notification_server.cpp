// A stand-in desktop notification server for tests, on the session bus it is started on
// (a private one: dbus-run-session). It takes the name org.freedesktop.Notifications, answers
// Notify with ids counting from 1 and CloseNotification with nothing, and appends one line per
// call to the log file:
//   notify<US>app<US>icon<US>summary<US>body<US>category<US>timeout
// (line breaks in texts written as \n)
//   close <id>
// When it owns the name it writes the bus address and its process id to the ready file.
//   fake_notification_server LOG READY
#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The same text serves as the bus name to own and as the interface of the calls answered.
constexpr const char* kInterface = "org.freedesktop.Notifications";

// Reads one argument and steps past it. An argument of another type gives an empty string but is
// still stepped over, so the arguments after it stay in line. The text is copied because s points
// into the message, which is released later.
std::string nextString(DBusMessageIter& it) {
    const char* s = "";
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING)
        dbus_message_iter_get_basic(&it, &s);
    dbus_message_iter_next(&it);
    std::string out;
    // A body of a, line break, b becomes the four characters a\nb, which keeps each call on one
    // log line.
    for (const char* c = s; *c; ++c) out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    return out;
}

// The "category" hint of an a{sv} argument.
std::string categoryOf(DBusMessageIter& it) {
    // Stays empty when there is no such hint or its value is not a string.
    std::string category;
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
        DBusMessageIter dict;
        dbus_message_iter_recurse(&it, &dict);
        while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&dict, &entry);
            // Reading the key also moves entry on to the variant, which the next line opens; the
            // two must stay in this order.
            const std::string key = nextString(entry);
            dbus_message_iter_recurse(&entry, &value);
            if (key == "category") category = nextString(value);
            dbus_message_iter_next(&dict);
        }
    }
    // Steps past the hints whatever their type, so the caller finds the timeout next.
    dbus_message_iter_next(&it);
    return category;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fake_notification_server LOG READY\n");
        return 2;
    }
    DBusError error;
    // libdbus requires an error to be initialised before it is passed to a call.
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error.message);
        return 1;
    }
    // Without queueing the request is settled at once: if another program owns the name, the
    // server stops instead of waiting its turn.
    if (dbus_bus_request_name(bus, kInterface, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "the notification name is taken\n");
        return 1;
    }
    {
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Written only once the name is owned, so whoever waits for this file can call straight
        // away. The enclosing block closes the file before the loop; otherwise the text could sit
        // in the buffer while the server waits for messages.
        std::ofstream ready(argv[2]);
        ready << (address ? address : "") << "\n" << getpid() << "\n";
    }
    uint32_t nextId = 1;
    // A timeout of -1 blocks until there is traffic. One read can bring several messages, so the
    // inner loop empties the queue before blocking again.
    while (dbus_connection_read_write(bus, -1)) {
        while (DBusMessage* msg = dbus_connection_pop_message(bus)) {
            // Stays null for messages that are not method calls, such as the bus's own signals,
            // and then nothing is sent.
            DBusMessage* reply = nullptr;
            if (dbus_message_is_method_call(msg, kInterface, "Notify")) {
                DBusMessageIter it;
                dbus_message_iter_init(msg, &it);
                const std::string app = nextString(it);
                // Stepped over without being used: a Notify that asks to replace an earlier
                // notification still gets a new id.
                dbus_message_iter_next(&it);  // replaces_id
                const std::string icon = nextString(it);
                const std::string summary = nextString(it);
                const std::string body = nextString(it);
                dbus_message_iter_next(&it);  // actions
                const std::string category = categoryOf(it);
                int32_t timeout = 0;
                if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32)
                    dbus_message_iter_get_basic(&it, &timeout);
                // The temporary stream is closed at the end of the statement, so the line is in
                // the file before the reply goes out. A caller that has its reply can read the log
                // at once.
                std::ofstream(argv[1], std::ios::app)
                    << "notify\x1f" << app << "\x1f" << icon << "\x1f" << summary << "\x1f" << body
                    << "\x1f" << category << "\x1f" << timeout << "\n";
                const uint32_t id = nextId++;
                reply = dbus_message_new_method_return(msg);
                // The argument list is variadic: values go in by address and DBUS_TYPE_INVALID has
                // to end it.
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            } else if (dbus_message_is_method_call(msg, kInterface, "CloseNotification")) {
                // If the argument is not a uint32 the id stays 0 and the log shows "close 0".
                uint32_t id = 0;
                dbus_message_get_args(msg, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                std::ofstream(argv[1], std::ios::app) << "close " << id << "\n";
                reply = dbus_message_new_method_return(msg);
            } else if (dbus_message_get_type(msg) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                // An error reply lets the caller fail at once instead of waiting for its own
                // timeout.
                reply = dbus_message_new_error(msg, DBUS_ERROR_UNKNOWN_METHOD, "not served here");
            }
            if (reply) {
                dbus_connection_send(bus, reply, nullptr);
                // Sending only queues the message; the flush writes it out before the next one is
                // handled.
                dbus_connection_flush(bus);
                // The connection holds its own reference while sending, so this one is given up
                // here. The popped message belongs to the loop and is released below whether or
                // not it was answered.
                dbus_message_unref(reply);
            }
            dbus_message_unref(msg);
        }
    }
    return 0;
}
