#pragma once

#include <string>

// The payload of an event that carries none.
struct NoPayload {};

// A payload the event log can print: Describe(payload, text) appends its text ("coinNum=25", "1500").
template <class Payload>
concept Describable = requires(const Payload& payload, std::string& text) {
    Describe(payload, text);
};

// A bus event: its name, and in its type the one payload every sender gives and every receiver takes,
// so that the two cannot disagree. Each event is declared once (bus/Events.h).
template <class Payload = NoPayload> struct Event { const char* Name; };
