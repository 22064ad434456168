/* NetExchange: the network module's C face (plovrantis-net.so, built on cpp-httplib and
 * OpenSSL). The game opens the module at its first request (NetModule), so none of those
 * libraries load before the first frame. Plain C types only cross here: no C++ object,
 * exception or allocator is shared with the game. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PlvNetExchange PlvNetExchange;

/* A fresh exchange, for one thread at a time; null when out of memory. */
PlvNetExchange *plv_net_create(void);

/* One request, made here and now; waits at most timeout_seconds for each step (connect, send,
 * read). method: GET, POST, PUT or DELETE; url: "http[s]://host[:port]/path"; body (JSON) is
 * sent with POST, PUT and DELETE. Returns the HTTP status, and *reply, *reply_size the body;
 * or 0 when no answer came, and *reply the reason. Both stay valid until the next request on
 * the exchange or its free. */
int plv_net_request(PlvNetExchange *exchange, const char *method, const char *url, const char *body,
                    size_t body_size, double timeout_seconds, const char **reply,
                    size_t *reply_size);

void plv_net_free(PlvNetExchange *exchange);

#ifdef __cplusplus
}
#endif
