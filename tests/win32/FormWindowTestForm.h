#pragma once
// A small form of every sort of control, shown by the real Win32 host, and what the tests of
// that host need around it: pixel captures, recorded errors, clicks counted per control.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pixels.h"
#include "RecordedErrors.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/paint/Painting.h"

// Laid out so that every probe point has one meaning; see the comments for what overlaps.
class TTestForm : public TForm {
public:
    explicit TTestForm(TControlHost& host) : TForm(host) {
        Caption = "Host test: 10 руб.";
        ClientWidth = 601;
        ClientHeight = 427;
        White = AddLabel("White", 10, 10, 100, 20, clWhite, "");
        Red = AddLabel("Red", 120, 10, 100, 20, clRed, "");
        Ink = AddLabel("Ink", 10, 40, 150, 24, clWhite, "10 руб.");
        Top = AddLabel("Top", 140, 40, 40, 24, clRed, ""); // later: covers Ink's right end
        Card = Add<TImage>("Card", 240, 40, 120, 140);     // larger than its 71 x 96 picture
        Card->LoadPicture("RUB10");
        Card->Cursor = TCursor::HandPoint;
        Card->OnClick = [this] { ++Clicks["Card"]; };
        Empty = Add<TImage>("Empty", 240, 200, 50, 50);
        Empty->LoadPicture("NO_SUCH_PICTURE");
        Empty->OnClick = [this] { ++Clicks["Empty"]; };
        Under = AddLabel("Under", 10, 100, 120, 40, clRed, ""); // lies under button Over
        Hidden = AddLabel("Hidden", 10, 160, 80, 20, clRed, "");
        Grown = AddLabel("Grown", 10, 220, 0, 0, clWhite, ""); // auto-sized once shown
        Grown->AutoSize = true;
        Shrunk = AddLabel("Shrunk", 200, 220, 0, 0, clWhite, "");
        Shrunk->AutoSize = true;
        Shrunk->Alignment = TAlignment::RightJustify;
        Over = AddButton("Over", 20, 110, 80, 20, 2);
        A = AddButton("A", 400, 10, 90, 25, 0);
        B = AddButton("B", 400, 40, 90, 25, 3);
        Gone = AddButton("Gone", 400, 70, 90, 25, 1);
        Gone->SetVisible(false);
        C = AddButton("C", 400, 150, 90, 25, 5);                  // inside Group, made before it
        Inside = AddLabel("Inside", 400, 190, 60, 20, clRed, ""); // inside Group too
        Group = Add<TGroupBox>("Group", 380, 120, 200, 120, "Group");
        Group->TabOrder = 4;
        Rub = AddButton("Rub", 400, 260, 90, 25, 6);
        Rub->SetCaption("10 руб.");
        Throw = AddButton("Throw", 400, 300, 90, 25, 7);
        Throw->OnClick = [] { throw std::runtime_error("broken handler"); };
    }

    std::map<std::string, int> Clicks;
    TLabel *White, *Red, *Ink, *Top, *Under, *Hidden, *Grown, *Shrunk, *Inside;
    TImage *Card, *Empty;
    TButton *Over, *A, *B, *Gone, *C, *Rub, *Throw;
    TGroupBox* Group;

private:
    TLabel* AddLabel(const char* name, int left, int top, int width, int height, TColor color,
                     const char* caption) {
        TFont black;
        black.Color = clBlack;
        TLabel* label = Add<TLabel>(name, left, top, width, height, caption, black);
        label->AutoSize = false;
        label->SetColor(color);
        return label;
    }
    TButton* AddButton(const char* name, int left, int top, int width, int height, int tabOrder) {
        TButton* button = Add<TButton>(name, left, top, width, height, name);
        button->TabOrder = tabOrder;
        button->OnClick = [this, name] { ++Clicks[name]; };
        return button;
    }
};

// The test form in a window shown on the screen, its errors recorded.
class FormWindowFixture : public testing::Test {
protected:
    FormWindowFixture() : Form(Headless), Window(Form, GetModuleHandleW(nullptr)) {
        RecordedErrors().clear();
        SetErrorBox(RecordError);
        Window.ShowCentred();
        Pump();
    }
    ~FormWindowFixture() override { SetErrorBox(RecordError); }
    void Pump() { ProcessPendingMessages(Window); }
    HWND Handle(const TControl* control) const { return Window.HandleOf(*control); }

    THeadlessHost Headless;
    TTestForm Form;
    TFormWindow Window;
};
