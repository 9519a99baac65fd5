#!/usr/bin/env python3
"""Writes the game shell's screens: the splash and main menu scenes, the second room, the
settings screen and pause screen templates, the colour-blind filters and the shell's texts.
Run from the repository's top folder after changing a screen here; the outputs are committed."""

import json
import os

UI = 5  # the screens' layer
texts = {}  # localization key -> five translations (en, ru, uk, pl, es)


def T(key, en, ru, uk, pl, es):
    texts[key] = [en, ru, uk, pl, es]
    return key


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, components=(), children=(), active=True):
    o = {"name": name, "layer": UI, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def full(name, color=None, children=(), active=True, extra=()):
    comps = [rect()]
    if color is not None:
        comps.append({"type": "Image", "color": color})
    return node(name, comps + list(extra), children, active)


def label(name, path, key=None, text="", size=26, color=(1, 1, 1, 1), amin=(0, 0), amax=(1, 1), pos=(0, 0),
          sz=(0, 0), align="MiddleCenter"):
    comps = [rect(amin, amax, pos, sz), {"type": "Text", "text": text or key or "", "fontSize": size,
                                          "color": list(color), "raycastTarget": False}]
    if align:
        comps[1]["alignment"] = align
    if key:
        comps.append({"type": "LocalizedText", "key": key, "text": path})
    return node(name, comps)


def portrait(o, amin, amax, pos, size, pivot=(0.5, 0.5)):
    """Gives the widget its own place on a portrait screen (engine/ui/PortraitLayout.h); the
    component goes last, so lists of components addressed by index keep their order."""
    o["components"].append({"type": "PortraitLayout", "place": {
        "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "anchoredPosition": list(pos),
        "sizeDelta": list(size)}})
    return o


def portrait_font(o, size):
    """The widget's label takes this size on a portrait screen, its place kept."""
    o["components"].append({"type": "PortraitLayout", "moves": False, "fontSize": size})
    return o


def action(target, component, method, arg=None):
    a = {"target": target, "component": component, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


def button(name, path, key, actions, amin, amax, pos, size, color=(0.12, 0.13, 0.16, 0.92), font=26, text=None,
           active=True, click=None):
    acts = list(actions)
    if click:
        acts.append(click)
    return node(name, [rect(amin, amax, pos, size), {"type": "Image", "color": list(color)},
                       {"type": "Button", "onClick": acts}],
                [label("Label", path + "/Label", key, text or "", font)], active)


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- settings screen

S = "PauseScreen"  # the root the rows' paths start from

rows = []  # ParametrButton records
PAGES = [
    ("Gameplay", T("Settings_Page_Gameplay", "Gameplay", "Игра", "Гра", "Rozgrywka", "Juego")),
    ("Graphics", T("Settings_Page_Graphics", "Graphics", "Графика", "Графіка", "Grafika", "Gráficos")),
    ("Controls", T("Settings_Page_Controls", "Controls", "Управление", "Керування", "Sterowanie", "Controles")),
    ("Sound", T("Settings_Page_Sound", "Sound", "Звук", "Звук", "Dźwięk", "Sonido")),
]

ROW_TEXTS = {
    "PlayerSpeed": ("Walking speed", "Скорость ходьбы", "Швидкість ходьби", "Szybkość chodzenia", "Velocidad al caminar"),
    "CinemachineSpeed": ("Camera transition (s)", "Переход камеры (с)", "Перехід камери (с)", "Przejście kamery (s)",
                         "Transición de cámara (s)"),
    "CameraShake": ("Camera shake", "Покачивание камеры", "Похитування камери", "Kołysanie kamery",
                    "Balanceo de cámara"),
    "Language": ("Language", "Язык", "Мова", "Język", "Idioma"),
    "RenderScale": ("Render scale", "Масштаб рендера", "Масштаб рендера", "Skala renderowania", "Escala de render"),
    "FSR": ("Sharp upscaling", "Чёткое масштабирование", "Чітке масштабування", "Ostre skalowanie",
            "Escalado nítido"),
    "TextureScale": ("Texture quality", "Качество текстур", "Якість текстур", "Jakość tekstur",
                     "Calidad de texturas"),
    "AntiAliasing": ("Anti-aliasing", "Сглаживание", "Згладжування", "Wygładzanie", "Antialiasing"),
    "FPSLimit": ("Frame rate", "Частота кадров", "Частота кадрів", "Liczba klatek", "Fotogramas"),
    "ColorBlind": ("Colour-blind filter", "Фильтр для дальтоников", "Фільтр для дальтоніків",
                   "Filtr dla daltonistów", "Filtro daltonismo"),
    "AO": ("Ambient occlusion", "Затенение (AO)", "Затінення (AO)", "Okluzja otoczenia", "Oclusión ambiental"),
    "PostProcessing": ("Post-processing", "Постобработка", "Постобробка", "Przetwarzanie końcowe",
                       "Posprocesado"),
    "Reflections": ("Reflections", "Отражения", "Відображення", "Odbicia", "Reflejos"),
    "ShowFPS": ("Show FPS", "Показывать FPS", "Показувати FPS", "Pokaż FPS", "Mostrar FPS"),
    "DetailedLighting": ("Detailed lighting", "Детальное освещение", "Детальне освітлення", "Szczegółowe oświetlenie",
                         "Iluminación detallada"),
    "Shadows": ("Shadows", "Тени", "Тіні", "Cienie", "Sombras"),
    "Sensitivity": ("Look sensitivity", "Чувствительность", "Чутливість", "Czułość", "Sensibilidad"),
    "SensitivityX": ("Invert horizontal", "Инверсия по горизонтали", "Інверсія по горизонталі",
                     "Odwróć poziomo", "Invertir horizontal"),
    "SensitivityY": ("Invert vertical", "Инверсия по вертикали", "Інверсія по вертикалі", "Odwróć pionowo",
                     "Invertir vertical"),
    "MusicVolume": ("Music volume", "Громкость музыки", "Гучність музики", "Głośność muzyki", "Volumen de música"),
    "ResetGameplay": ("Gameplay", "Игра", "Гра", "Rozgrywka", "Juego"),
    "ResetGraphics": ("Graphics", "Графика", "Графіка", "Grafika", "Gráficos"),
    "ResetControll": ("Controls", "Управление", "Керування", "Sterowanie", "Controles"),
    "ResetSound": ("Sound", "Звук", "Звук", "Dźwięk", "Sonido"),
}

# page, row key, kind, default, control details
ROWS = [
    ("Gameplay", "PlayerSpeed", "Slider", 1.5, ("SetPlayerSpeed", 0.5, 3.0)),
    ("Gameplay", "CinemachineSpeed", "Slider", 1.2, ("SetCinemachineSpeed", 0.1, 2.0)),
    ("Gameplay", "CameraShake", "Bool", True, "SetCameraShake"),
    ("Gameplay", "Language", "List", 0, "SelectLanguge"),
    ("Graphics", "RenderScale", "List", 100, "SetRenderScale"),
    ("Graphics", "FSR", "Bool", False, "SetFSR"),
    ("Graphics", "TextureScale", "List", 0, "SetTextureScale"),
    ("Graphics", "AntiAliasing", "List", 0, "SetAntiAliasingValue"),
    ("Graphics", "FPSLimit", "List", 60, "SetFpsLimit"),
    ("Graphics", "ColorBlind", "List", 0, "SetColorBlind"),
    ("Graphics", "AO", "Bool", False, "SetAO"),
    ("Graphics", "PostProcessing", "Bool", True, "SetPostProcessing"),
    ("Graphics", "Reflections", "Bool", True, "SetReflections"),
    ("Graphics", "DetailedLighting", "Bool", True, "SetDetailedLighting"),
    ("Graphics", "Shadows", "Bool", True, "SetShadows"),
    ("Graphics", "ShowFPS", "Bool", False, "SetFpsIndicator"),
    ("Controls", "Sensitivity", "List", 10, "SetSensitivity"),
    ("Controls", "SensitivityX", "Bool", False, "SetInvertOnX"),
    ("Controls", "SensitivityY", "Bool", False, "SetInvertOnY"),
    ("Sound", "MusicVolume", "Slider", 0.5, ("SetMusicVolume", 0.0, 1.0)),
]

ROW_H = 54


def settings_row(page, key, kind, default, control, index):
    path = f"{S}/Pause/Settings/Pages/{page}/Content/{key}"
    en, ru, uk, pl, es = ROW_TEXTS[key]
    lkey = T("Settings_" + key, en, ru, uk, pl, es)
    y = -30 - index * ROW_H
    children = [
        node("Background", [rect(), {"type": "Image", "color": [0.16, 0.17, 0.2, 0.9]},
                            {"type": "Button", "onClick": [action(S, "GameSettings", "ClickToButton", key)]}]),
        label("Label", path + "/Label", lkey, size=24, amin=(0, 0), amax=(0.55, 1), pos=(20, 0), sz=(-20, 0),
              align="MiddleLeft"),
    ]
    record = {"SaveKey": key, "ButtonObject": path, "ButtonType": kind}
    if kind == "Slider":
        method, lo, hi = control
        record["DefaultSliderValue"] = default
        children.append(node("Slider", [rect((0.58, 0.5), (0.96, 0.5), (0, 0), (0, 24)),
                                        {"type": "Image", "color": [0.3, 0.32, 0.36, 1]},
                                        {"type": "Slider", "fillRect": path + "/Slider/Fill",
                                         "minValue": lo, "maxValue": hi, "value": default,
                                         "onValueChanged": [action(S, "GameSettings", method)]}],
                             [node("Fill", [rect(), {"type": "Image", "color": [0.35, 0.6, 0.95, 1],
                                                     "raycastTarget": False}])]))
    elif kind == "Bool":
        record["DefaultBoolValue"] = default
        children.append(node("Toggle", [rect((0.9, 0.5), (0.9, 0.5), (0, 0), (40, 40)),
                                        {"type": "Image", "color": [0.3, 0.32, 0.36, 1]},
                                        {"type": "Button", "onClick": [action(S, "GameSettings", control)]}],
                             [node("Check", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (26, 26)),
                                             {"type": "Image", "color": [0.4, 0.85, 0.45, 1],
                                              "raycastTarget": False}], active=default)]))
        # the row's own check mark, found by name
        children[-1]["children"][0]["name"] = "Check"
    else:
        record["DefaultListValue"] = default
        children += [
            button("Previous", path + "/Previous", None, [action(S, "GameSettings", control, False)],
                   (0.6, 0.5), (0.6, 0.5), (0, 0), (44, 40), text="<"),
            node("Value", [rect((0.6, 0), (0.92, 1), (22, 0), (-44, 0), (0, 0.5)),
                           {"type": "Text", "text": str(default), "fontSize": 24, "color": [1, 1, 1, 1],
                            "alignment": "MiddleCenter"}]),
            button("Next", path + "/Next", None, [action(S, "GameSettings", control, True)],
                   (0.92, 0.5), (0.92, 0.5), (0, 0), (44, 40), text=">"),
        ]
    if key in ("AO", "ShowFPS"):
        record["DefaultListValue"] = 1 if default else 0
    rows.append(record)
    return node(key, [rect((0, 1), (1, 1), (0, y), (-40, ROW_H - 6), (0.5, 1))], children)


def pause_tree(root, in_menu):
    """The pause screen with the settings and reset panels: in a room under the page "Pause"
    with the pause panel; in the main menu the settings alone. The root stays active, so the
    settings apply when the scene loads."""
    global S
    S = root
    rows.clear()
    holder = f"{root}/Pause"
    P = (root, "Pause")
    tabs, pages = [], []
    for i, (page, key) in enumerate(PAGES):
        prow = [r for r in ROWS if r[0] == page]
        content = [settings_row(page, *r[1:], idx) for idx, r in enumerate(prow)]
        ppath = f"{holder}/Settings/Pages/{page}"
        pages.append(node(page, [rect((0, 0), (1, 1), (0, -20), (-40, -280)), {"type": "Image", "color": [0, 0, 0, 0.2]},
                                 {"type": "Mask"},
                                 {"type": "ScrollRect", "content": ppath + "/Content", "horizontal": False,
                                  "vertical": True}],
                          [node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 30 + len(prow) * ROW_H), (0.5, 1))],
                                content)], active=(i == 0)))
        tabs.append(portrait(button(page, f"{holder}/Settings/Tabs/{page}", key, [action(*P, "OpenPage", i)],
                                    (0, 1), (0, 1), (150 + i * 235, -90), (225, 56)),
                             (0, 1), (0, 1), (94 + i * 177, -90), (168, 56)))
    reset_rows = []
    for i, mode in enumerate(["Gameplay", "Graphics", "Controll", "Sound"]):
        key = "Reset" + mode
        path = f"{holder}/Reset/{key}"
        en, ru, uk, pl, es = ROW_TEXTS[key]
        lkey = T("Settings_" + key, en, ru, uk, pl, es)
        reset_rows.append(node(key, [rect((0.5, 0.5), (0.5, 0.5), (0, 150 - i * 64), (520, 56))], [
            node("Background", [rect(), {"type": "Image", "color": [0.16, 0.17, 0.2, 0.9]},
                                {"type": "Button", "onClick": [action(root, "GameSettings", "SetResetMode", mode)]}]),
            label("Label", path + "/Label", lkey, size=24, amin=(0, 0), amax=(0.8, 1), pos=(20, 0), sz=(-20, 0),
                  align="MiddleLeft"),
            node("Toggle", [rect((0.9, 0.5), (0.9, 0.5), (0, 0), (40, 40)),
                            {"type": "Image", "color": [0.3, 0.32, 0.36, 1], "raycastTarget": False}],
                 [node("Check", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (26, 26)),
                                 {"type": "Image", "color": [0.4, 0.85, 0.45, 1], "raycastTarget": False}],
                       active=False)]),
        ]))
        rows.append({"SaveKey": key, "ButtonObject": path, "ButtonType": "Bool"})
    T("Settings_Title", "Settings", "Настройки", "Налаштування", "Ustawienia", "Ajustes")
    T("Settings_Back", "Back", "Назад", "Назад", "Wstecz", "Atrás")
    T("Settings_ResetOpen", "Reset…", "Сброс…", "Скидання…", "Resetuj…", "Restablecer…")
    T("Settings_ResetTitle", "Reset to defaults", "Сбросить по умолчанию", "Скинути до типових",
      "Przywróć domyślne", "Restablecer valores")
    T("Settings_ResetApply", "Reset", "Сбросить", "Скинути", "Resetuj", "Restablecer")
    T("PauseAntiAliasingOff", "Off", "Выкл.", "Вимк.", "Wył.", "No")
    T("Pause_Title", "Pause", "Пауза", "Пауза", "Pauza", "Pausa")
    T("Pause_Resume", "Resume", "Продолжить", "Продовжити", "Wznów", "Continuar")
    T("Pause_Settings", "Settings", "Настройки", "Налаштування", "Ustawienia", "Ajustes")
    T("Pause_ExitToMenu", "Main menu", "Главное меню", "Головне меню", "Menu główne", "Menú principal")
    settings = full("Settings", [0.07, 0.08, 0.1, 0.94], [
        label("Title", f"{holder}/Settings/Title", "Settings_Title", size=34, amin=(0, 1), amax=(1, 1), pos=(0, -30),
              sz=(0, 50)),
        node("Tabs", [rect()], tabs),
        node("Pages", [rect()], pages),
        button("ResetOpen", f"{holder}/Settings/ResetOpen", "Settings_ResetOpen", [action(*P, "TurnReset", True)],
               (1, 0), (1, 0), (-380, 50), (220, 56)),
        button("Back", f"{holder}/Settings/Back", "Settings_Back", [action(*P, "Back")], (1, 0), (1, 0), (-140, 50),
               (220, 56)),
    ], active=in_menu)
    reset = full("Reset", [0.07, 0.08, 0.1, 0.96], [
        label("Title", f"{holder}/Reset/Title", "Settings_ResetTitle", size=32, amin=(0, 1), amax=(1, 1),
              pos=(0, -40), sz=(0, 50)),
        *reset_rows,
        button("Apply", f"{holder}/Reset/Apply", "Settings_ResetApply", [action(root, "GameSettings", "ResetToDefault")],
               (0.5, 0), (0.5, 0), (-130, 80), (220, 56)),
        button("Back", f"{holder}/Reset/Back", "Settings_Back", [action(*P, "TurnReset", False)],
               (0.5, 0), (0.5, 0), (130, 80), (220, 56)),
    ], active=False)
    panels = [settings, reset]
    if not in_menu:
        panels.insert(0, full("Menu", [0.05, 0.06, 0.08, 0.6], [
            label("Title", f"{holder}/Menu/Title", "Pause_Title", size=44, amin=(0.5, 0.5), amax=(0.5, 0.5),
                  pos=(0, 190), sz=(600, 70)),
            button("Resume", f"{holder}/Menu/Resume", "Pause_Resume", [action(*P, "TurnPause", False)],
                   (0.5, 0.5), (0.5, 0.5), (0, 80), (360, 70)),
            button("Settings", f"{holder}/Menu/Settings", "Pause_Settings", [action(*P, "TurnSettings", True)],
                   (0.5, 0.5), (0.5, 0.5), (0, -10), (360, 70)),
            button("ExitToMenu", f"{holder}/Menu/ExitToMenu", "Pause_ExitToMenu", [action(*P, "ExitToMenu")],
                   (0.5, 0.5), (0.5, 0.5), (0, -100), (360, 70)),
        ]))
    # the back key presses this one while the screen is open
    back = node("Return", [rect((0, 0), (0, 0), (0, 0), (0, 0)), {"type": "Button", "onClick": [action(*P, "Back")]}])
    pause_page = node("Pause", [rect()], panels + [back], active=False)
    pause = {"type": "Pause", "GameSettingsScript": root, "PausePage": holder,
             "Settings": f"{holder}/Settings", "SettingsReset": f"{holder}/Reset",
             "pages": [{"PageName": p, "PageObject": f"{holder}/Settings/Pages/{p}",
                        "Button": f"{holder}/Settings/Tabs/{p}"} for p, _ in PAGES]}
    if not in_menu:
        pause["Menu"] = f"{holder}/Menu"
    gs = {"type": "GameSettings", "Buttons": list(rows), "ResetButton": f"{holder}/Reset/Apply"}
    return node(root.split("/")[-1], [rect(), gs, pause], [pause_page])


# ---------------------------------------------------------------- filters

# Colour-vision matrices (rows: output red, green, blue from input red, green, blue).
FILTERS = {
    "Normal": [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
    "Protanopia": [[0.567, 0.433, 0], [0.558, 0.442, 0], [0, 0.242, 0.758]],
    "Protanomaly": [[0.817, 0.183, 0], [0.333, 0.667, 0], [0, 0.125, 0.875]],
    "Deuteranopia": [[0.625, 0.375, 0], [0.7, 0.3, 0], [0, 0.3, 0.7]],
    "Deuteranomaly": [[0.8, 0.2, 0], [0.258, 0.742, 0], [0, 0.142, 0.858]],
    "Tritanopia": [[0.95, 0.05, 0], [0, 0.433, 0.567], [0, 0.475, 0.525]],
    "Tritanomaly": [[0.967, 0.033, 0], [0, 0.733, 0.267], [0, 0.183, 0.817]],
    "Achromatopsia": [[0.299, 0.587, 0.114], [0.299, 0.587, 0.114], [0.299, 0.587, 0.114]],
    "Achromatomaly": [[0.618, 0.32, 0.062], [0.163, 0.775, 0.062], [0.163, 0.32, 0.516]],
}

# ---------------------------------------------------------------- rooms' shell parts

def room_shell():
    """Music, the click, and the two post-processing volumes of a room or the menu."""
    return {"name": "Shell", "components": [
        {"type": "Colorblindness", "volumes": ["Shell/Filter"]},
        {"type": "AudioManager", "MainSource": "Shell/Click", "MusicSource": "Shell/Music",
         "ClickClip": "click",
         "BackgroundMusic": [{"clip": "music_workbench", "length": 24}, {"clip": "music_evening", "length": 24},
                             {"clip": "music_circuit", "length": 24}]}],
        "children": [
            {"name": "Post", "tag": "MainPostProcessing",
             "components": [{"type": "PostProcessVolume", "contrast": 1.05, "saturation": 1.08, "vignette": 0.35}]},
            {"name": "Filter", "components": [{"type": "PostProcessVolume"}]},
            {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "volume": 0.6}]},
            {"name": "Music", "components": [{"type": "AudioSource", "volume": 0.5}]},
        ]}


def room_pause_screen():
    root = pause_tree("PauseScreen", False)
    T("FPS_Label", "FPS", "FPS", "FPS", "FPS", "FPS")
    root["children"].append(fps_counter("PauseScreen"))
    return root


def fps_counter(parent):
    return node("FPS", [rect((0, 1), (0, 1), (70, -30), (120, 40)), {"type": "FPSIndicator", "fpsTxt": f"{parent}/FPS/Text"}],
                [node("Text", [rect(), {"type": "Text", "text": "", "fontSize": 26, "color": [0.5, 1, 0.5, 1],
                                        "alignment": "MiddleLeft", "raycastTarget": False}])], active=False)


def tutorial():
    # The window opens on the welcome; each continue shows the next text with the clip named
    # for the step the tutorial is on, the last one leaving only the close button.
    texts = [
        T("Tutorial_FirstWindow", "Welcome to the workshop! Let's learn the basics.",
          "Добро пожаловать в мастерскую! Разберёмся с основами.",
          "Ласкаво просимо до майстерні! Розберімося з основами.",
          "Witaj w warsztacie! Poznajmy podstawy.",
          "¡Bienvenido al taller! Aprendamos lo básico."),
        T("Tutorial_Step1", "Move with the joystick at the bottom left.",
          "Двигайтесь джойстиком слева внизу.", "Рухайтеся джойстиком ліворуч унизу.",
          "Poruszaj się joystickiem w lewym dolnym rogu.", "Muévete con el joystick abajo a la izquierda."),
        T("Tutorial_Step2", "Drag anywhere else to look around.", "Проведите по экрану, чтобы осмотреться.",
          "Проведіть по екрану, щоб роззирнутися.", "Przeciągnij palcem, aby się rozejrzeć.",
          "Desliza por la pantalla para mirar alrededor."),
        T("Tutorial_Step3", "Walk up to a table and tap the green box to put a case on it.",
          "Подойдите к столу и коснитесь зелёной рамки, чтобы поставить корпус.",
          "Підійдіть до столу й торкніться зеленої рамки, щоб поставити корпус.",
          "Podejdź do stołu i dotknij zielonej ramki, aby postawić obudowę.",
          "Acércate a una mesa y toca el recuadro verde para poner una caja."),
        # The text has no wrapping: its lines are broken by hand.
        T("Tutorial_Step4", "Tap the case to work on it: Remove takes the\ncovers off, Install puts a part where it lights up.\n"
          "Your stock holds a whole computer; the shop in\na computer's browser sells more parts.",
          "Коснитесь корпуса, чтобы работать с ним:\n«Снять» убирает крышки, «Установить» ставит\n"
          "деталь туда, где она подсвечена. На складе целый\nкомпьютер; другие детали — в магазине в браузере.",
          "Торкніться корпусу, щоб працювати з ним:\n«Зняти» прибирає кришки, «Встановити» ставить\n"
          "деталь туди, де вона підсвічена. На складі цілий\nкомп'ютер; інші деталі — у крамниці в браузері.",
          "Dotknij obudowy, aby nad nią pracować:\n„Zdejmij” zdejmuje pokrywy, „Zainstaluj” wkłada\n"
          "część tam, gdzie się podświetla. W magazynie jest\ncały komputer; więcej części kupisz w przeglądarce.",
          "Toca la caja para trabajar en ella: «Quitar»\nretira las tapas, «Instalar» pone una pieza\n"
          "donde se ilumina. Tu almacén tiene un ordenador\nentero; el navegador de un ordenador tiene tienda."),
    ]
    T("Tutorial_Continue", "Continue", "Далее", "Далі", "Dalej", "Continuar")
    T("Tutorial_Close", "Got it", "Понятно", "Зрозуміло", "Rozumiem", "Entendido")
    R = "Tutorial"
    clips = []
    for i, clip in enumerate(["FirstWindow", "Step 1", "Step 2", "Step 3"]):
        shown = i + 1
        tracks = [{"path": f"Window/Step {j}", "property": "active",
                   "keys": [{"time": 0, "value": [1 if j == shown else 0, 0, 0]}]} for j in range(len(texts))]
        if shown == 3:  # the look outline has had its step
            tracks.append({"path": "Look Outline", "property": "active", "keys": [{"time": 0, "value": [0, 0, 0]}]})
        if shown == len(texts) - 1:
            tracks += [{"path": "Window/Continue", "property": "active", "keys": [{"time": 0, "value": [0, 0, 0]}]},
                       {"path": "Window/Close", "property": "anchoredPosition", "keys": [{"time": 0, "value": [0, 45, 0]}]}]
        clips.append({"name": clip, "length": 0.2, "tracks": tracks + [
            {"path": "Window", "property": "alpha", "keys": [{"time": 0, "value": [0.3, 0, 0]}, {"time": 0.2, "value": [1, 0, 0]}]}]})
    window = portrait(node("Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 110), (900, 270)), {"type": "Image", "color": [0.1, 0.11, 0.14, 0.95]},
                             {"type": "CanvasGroup"}],
                  [node(f"Step {j}", [rect((0, 0.3), (1, 1), (0, 0), (-40, -20))],
                        [portrait_font(label("Text", f"{R}/Canvas/Window/Step {j}/Text", key, size=28), 20)],
                        active=(j == 0))
                   for j, key in enumerate(texts)] +
                  [button("Continue", f"{R}/Canvas/Window/Continue", "Tutorial_Continue",
                          [action(R, "Tutorial", "ContuneThisStep")], (0.5, 0), (0.5, 0), (-130, 45), (220, 56)),
                   button("Close", f"{R}/Canvas/Window/Close", "Tutorial_Close", [action(R, "Tutorial", "Close")],
                          (0.5, 0), (0.5, 0), (130, 45), (220, 56))]), (0.5, 0.5), (0.5, 0.5), (0, 200), (696, 300))
    outlines = [node("Joystick Outline", [rect((0, 0), (0, 0), (170, 170), (250, 250)),
                                          {"type": "Image", "color": [0.3, 1, 0.4, 0.35], "raycastTarget": False}], active=False),
                node("Look Outline", [rect((0.35, 0.1), (1, 0.6), (0, 0), (0, 0)),
                                      {"type": "Image", "color": [0.3, 1, 0.4, 0.2], "raycastTarget": False}], active=False)]
    return node(R, [rect(), {"type": "Tutorial", "TutorialCanvas": f"{R}/Canvas", "TutorialAnimation": f"{R}/Canvas",
                             "BackgroundDarknes": f"{R}/Darkness",
                             "StepOutlineArray": [f"{R}/Canvas/Joystick Outline", f"{R}/Canvas/Look Outline"]}],
                [node("Darkness", [rect(), {"type": "Image", "color": [0, 0, 0, 0.45], "raycastTarget": False}]),
                 node("Canvas", [rect(), {"type": "AnimationPlayer", "clips": clips}], outlines + [window])])


# ---------------------------------------------------------------- scenes

def canvas(name, children):
    return {"name": name, "layer": UI, "components": [
        rect(), {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                 "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}], "children": children}


def festive(path):
    T("Festive_Greeting", "Happy holidays!", "С праздниками!", "Зі святами!", "Wesołych świąt!", "¡Felices fiestas!")
    return node("NewYearLoader", [rect((0.5, 0), (0.5, 0), (0, 150), (600, 50))],
                [label("Text", path + "/NewYearLoader/Text", "Festive_Greeting", size=30, color=(1, 0.85, 0.4, 1))],
                active=False)


def progress_slider(path):
    return node("Progress", [rect((0.5, 0), (0.5, 0), (0, 90), (700, 18)), {"type": "Image", "color": [0.2, 0.22, 0.26, 1]},
                             {"type": "Slider", "fillRect": path + "/Progress/Fill", "interactable": False}],
                [node("Fill", [rect(), {"type": "Image", "color": [0.35, 0.6, 0.95, 1], "raycastTarget": False}])],
                active=False)


def splash():
    T("Splash_Studio", "Kitbench", "Kitbench", "Kitbench", "Kitbench", "Kitbench")
    T("Splash_Tagline", "Build it. Light it. Boot it.", "Собери. Подсвети. Запусти.", "Збери. Підсвіти. Запусти.",
      "Złóż. Podświetl. Uruchom.", "Móntalo. Ilumínalo. Arráncalo.")
    c = "Canvas"
    logo = node("Logo", [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (900, 220)), {"type": "CanvasGroup", "alpha": 0}],
                [label("Title", f"{c}/Logo/Title", "Splash_Studio", size=96, amin=(0, 0.4), amax=(1, 1)),
                 label("Tagline", f"{c}/Logo/Tagline", "Splash_Tagline", size=32, color=(0.75, 0.8, 0.9, 1),
                       amin=(0, 0), amax=(1, 0.4))])
    screen = canvas(c, [full("Background", [0.06, 0.07, 0.09, 1]), logo, festive(c), progress_slider(c)])
    screen["components"] += [
        {"type": "AnimationPlayer", "clips": [{"name": "Splash", "length": 1.5, "tracks": [
            {"path": "Logo", "property": "alpha", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [1, 0, 0]}]}]}]},
        {"type": "SplashScreen", "StartScneneID": 1, "NewYearLoader": f"{c}/NewYearLoader",
         "LoadProgressSlider": f"{c}/Progress", "SplashAnimation": c}]
    return {"objects": [{"name": "Systems", "components": [{"type": "LocalizationManager"}]},
                        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}, screen]}


FACTS = [
    ("The first home computers were sold as kits you soldered yourself.",
     "Первые домашние компьютеры продавались наборами для самостоятельной пайки.",
     "Перші домашні комп'ютери продавалися наборами для самостійного паяння.",
     "Pierwsze komputery domowe sprzedawano jako zestawy do samodzielnego lutowania.",
     "Los primeros ordenadores domésticos se vendían como kits para soldar."),
    ("Thermal paste fills the tiny gaps between a processor and its cooler.",
     "Термопаста заполняет крошечные зазоры между процессором и кулером.",
     "Термопаста заповнює крихітні зазори між процесором і кулером.",
     "Pasta termoprzewodząca wypełnia drobne szczeliny między procesorem a chłodzeniem.",
     "La pasta térmica rellena los huecos entre el procesador y su disipador."),
    ("Memory modules only fit one way: the notch must match the slot.",
     "Модули памяти вставляются только одной стороной: вырез должен совпасть со слотом.",
     "Модулі пам'яті вставляються лише одним боком: виріз має збігтися зі слотом.",
     "Moduły pamięci pasują tylko w jedną stronę: wycięcie musi pasować do gniazda.",
     "Los módulos de memoria solo encajan de un modo: la muesca debe coincidir."),
    ("A case fan pushes air one way: look for the arrow on its frame.",
     "Корпусный вентилятор гонит воздух в одну сторону: ищите стрелку на рамке.",
     "Корпусний вентилятор жене повітря в один бік: шукайте стрілку на рамці.",
     "Wentylator obudowy tłoczy powietrze w jedną stronę: szukaj strzałki na ramce.",
     "Un ventilador mueve el aire en un sentido: busca la flecha en su marco."),
    ("Bigger boards need bigger cases: check the form factor first.",
     "Большим платам нужны большие корпуса: сначала проверьте форм-фактор.",
     "Великим платам потрібні великі корпуси: спершу перевірте форм-фактор.",
     "Większe płyty wymagają większych obudów: najpierw sprawdź format.",
     "Las placas grandes necesitan cajas grandes: revisa primero el formato."),
    ("A liquid cooler's radiator needs a mount of its own size.",
     "Радиатору жидкостного охлаждения нужно крепление своего размера.",
     "Радіатору рідинного охолодження потрібне кріплення свого розміру.",
     "Chłodnica układu wodnego potrzebuje mocowania swojego rozmiaru.",
     "El radiador de una refrigeración líquida necesita un soporte de su tamaño."),
    ("Glass side panels are held by four screws: unscrew them all first.",
     "Стеклянную панель держат четыре винта: сначала открутите все.",
     "Скляну панель тримають чотири гвинти: спершу відкрутіть усі.",
     "Szklany panel trzymają cztery śruby: najpierw odkręć wszystkie.",
     "El panel de cristal lleva cuatro tornillos: quítalos todos primero."),
    ("Everything you do in the workshop is saved the moment it happens.",
     "Всё, что вы делаете в мастерской, сохраняется в тот же миг.",
     "Усе, що ви робите в майстерні, зберігається тієї ж миті.",
     "Wszystko, co robisz w warsztacie, zapisuje się od razu.",
     "Todo lo que haces en el taller se guarda al instante."),
]

PEOPLE = [("Lead", "", "MainDeveloper", ("Lead developer", "Ведущий разработчик", "Провідний розробник",
                                          "Główny programista", "Desarrollador principal")),
          ("Community", "bench", "CommunityManager", ("Community", "Сообщество", "Спільнота", "Społeczność",
                                                      "Comunidad")),
          ("Tester", "screwdriver", "Tester", ("Testing", "Тестирование", "Тестування", "Testy", "Pruebas")),
          ("Translator", "", "Translator", ("Translations", "Переводы", "Переклади", "Tłumaczenia", "Traducciones"))]
ROLE_TEXTS = {"MainDeveloper": ("Developer", "Разработчик", "Розробник", "Programista", "Desarrollador"),
              "CommunityManager": ("Community manager", "Комьюнити-менеджер", "Комʼюніті-менеджер",
                                   "Menedżer społeczności", "Gestor de comunidad"),
              "Tester": ("Tester", "Тестировщик", "Тестувальник", "Tester", "Probador"),
              "Translator": ("Translator", "Переводчик", "Перекладач", "Tłumacz", "Traductor")}


def loader(path):
    for i, f in enumerate(FACTS):
        T(f"LoadScreenFacts_{i}", *f)
    T("Loader_Title", "Loading…", "Загрузка…", "Завантаження…", "Wczytywanie…", "Cargando…")
    return node("Loader", [rect(), {"type": "Image", "color": [0.06, 0.07, 0.09, 1]},
                           {"type": "LoadScreen", "FactsCount": len(FACTS), "FactText": f"{path}/Loader/Fact",
                            "LoadProgressSlider": f"{path}/Loader/Progress", "NewYearLoader": f"{path}/Loader/NewYearLoader"}],
                [label("Title", f"{path}/Loader/Title", "Loader_Title", size=40, amin=(0, 0.6), amax=(1, 0.8)),
                 node("Fact", [rect((0.1, 0.3), (0.9, 0.55)), {"type": "Text", "text": "", "fontSize": 30,
                                                             "color": [0.85, 0.88, 0.95, 1], "alignment": "MiddleCenter"}]),
                 festive(f"{path}/Loader"), progress_slider(f"{path}/Loader")], active=False)


def report_form(H, click):
    """The problem-report form (DebugMessage) with its picture picker, opened from the menu."""
    R = f"{H}/Report"
    D = (R, "DebugMessage")
    T("Report_Title", "Report a problem", "Сообщить о проблеме", "Повідомити про проблему", "Zgłoś problem",
      "Informar de un problema")
    T("Report_Placeholder", "What happened?", "Что случилось?", "Що сталося?", "Co się stało?", "¿Qué ha pasado?")
    T("Report_AddPicture", "Add a picture", "Добавить картинку", "Додати зображення", "Dodaj obraz", "Añadir imagen")
    T("Report_Send", "Send", "Отправить", "Надіслати", "Wyślij", "Enviar")
    T("Report_Sent", "Thank you! The report was sent.", "Спасибо! Отчёт отправлен.", "Дякуємо! Звіт надіслано.",
      "Dziękujemy! Zgłoszenie wysłane.", "¡Gracias! Informe enviado.")
    T("Report_Failed", "The report could not be sent.", "Не удалось отправить отчёт.", "Не вдалося надіслати звіт.",
      "Nie udało się wysłać zgłoszenia.", "No se pudo enviar el informe.")
    T("Report_NoPictures", "No pictures in the game's Pictures folder yet.", "В папке Pictures игры пока нет картинок.",
      "У теці Pictures гри поки немає зображень.", "W folderze Pictures gry nie ma jeszcze obrazów.",
      "Aún no hay imágenes en la carpeta Pictures del juego.")
    T("Report_Menu", "Report a problem", "Сообщить о проблеме", "Повідомити про проблему", "Zgłoś problem",
      "Informar de un problema")
    body = node("Body", [rect((0.5, 0.5), (0.5, 0.5), (0, 110), (900, 190)), {"type": "Image", "color": [1, 1, 1, 1]},
                         {"type": "InputField", "characterLimit": 500, "textComponent": f"{R}/Body/Text",
                          "placeholder": f"{R}/Body/Placeholder", "onValueChanged": [action(*D, "UpdateCharacterCount")]}], [
        node("Placeholder", [rect(size=(-24, -16)), {"type": "Text", "text": "What happened?", "fontSize": 24,
                                                     "color": [0.55, 0.57, 0.62, 1], "alignment": "UpperLeft",
                                                     "raycastTarget": False},
                             {"type": "LocalizedText", "key": "Report_Placeholder", "text": f"{R}/Body/Placeholder"}]),
        node("Text", [rect(size=(-24, -16)), {"type": "Text", "text": "", "fontSize": 24, "color": [0.1, 0.12, 0.16, 1],
                                              "alignment": "UpperLeft", "raycastTarget": False}])])
    small = lambda name, pos: label(name, f"{R}/{name}", None, "0/0", 20, amin=(0.5, 0.5), amax=(0.5, 0.5), pos=pos,
                                    sz=(160, 30))
    gallery = full("Gallery", [0.03, 0.04, 0.05, 0.97], [
        label("Title", f"{R}/Gallery/Title", "Report_AddPicture", size=34, amin=(0, 1), amax=(1, 1), pos=(0, -50), sz=(0, 50)),
        node("Content", [rect((0.05, 0.2), (0.95, 0.85)), {"type": "GridLayoutGroup", "cellSize": [180, 120],
                                                           "spacing": [16, 16]}]),
        label("Empty", f"{R}/Gallery/Empty", "Report_NoPictures", size=26, amin=(0, 0.4), amax=(1, 0.6)),
        button("Back", f"{R}/Gallery/Back", "Menu_Back", [action(R, "GalleryPicker", "Close")], (0.5, 0), (0.5, 0),
               (0, 60), (260, 60), click=click)], active=False)
    viewer = full("Viewer", [0, 0, 0, 0.92], [
        node("Frame", [rect((0.1, 0.1), (0.9, 0.9)), {"type": "AspectRatioFitter", "aspectMode": "FitInParent"}], [
            node("Picture", [rect(), {"type": "RawImage", "color": [1, 1, 1, 1]}])]),
        button("Back", f"{R}/Viewer/Back", "Menu_Back", [action(*D, "CloseFile")],
               (0.5, 0), (0.5, 0), (0, 50), (260, 60), click=click)], active=False)
    notification = node("Notification", [rect((0.5, 1), (0.5, 1), (0, -50), (700, 64))], [
        node("Panel", [rect(), {"type": "Image", "color": [0.2, 0.7, 0.3, 1]}]),
        label("Sent", f"{R}/Notification/Sent", "Report_Sent", size=24),
        label("Failed", f"{R}/Notification/Failed", "Report_Failed", size=24)], active=False)
    panel = full("Report", [0.06, 0.07, 0.09, 0.97], [
        label("Title", f"{R}/Title", "Report_Title", size=40, amin=(0, 1), amax=(1, 1), pos=(0, -60), sz=(0, 60)),
        body, small("Characters", (370, -2)), small("FilesCount", (370, -40)),
        node("Files", [rect((0.5, 0.5), (0.5, 0.5), (-80, -110), (740, 130)),
                       {"type": "HorizontalLayoutGroup", "spacing": 12, "childForceExpandWidth": False}]),
        button("AddPicture", f"{R}/AddPicture", "Report_AddPicture", [action(*D, "AddFileFromStorage")], (0.5, 0.5),
               (0.5, 0.5), (-230, -240), (300, 60), click=click),
        button("Send", f"{R}/Send", "Report_Send", [action(*D, "Send")], (0.5, 0.5), (0.5, 0.5), (100, -240),
               (220, 60), color=(0.15, 0.42, 0.25, 0.95), click=click),
        button("Back", f"{R}/Back", "Menu_Back", [action("Menu", "Menu", "SetReport", False)], (0.5, 0.5), (0.5, 0.5),
               (350, -240), (220, 60), click=click),
        gallery, viewer, notification], active=False)
    panel["components"] += [
        {"type": "DebugMessage", "FileViewport": f"{R}/Viewer", "FileViewportTexture": f"{R}/Viewer/Frame/Picture",
         "MessageCharacterCount": f"{R}/Characters", "MessageFilesCount": f"{R}/FilesCount", "FilesList": f"{R}/Files",
         "FileEntryPrefab": "template:ReportFileEntry", "FilesCount": 3, "bodyMessage": f"{R}/Body",
         "Picker": R, "MaxReportPerPlayer": 3, "Notification": f"{R}/Notification",
         "NotificationForm": [f"{R}/Notification/Panel"], "SucsesText": f"{R}/Notification/Sent",
         "ErrorText": f"{R}/Notification/Failed"},
        {"type": "GalleryPicker", "Gallery": f"{R}/Gallery", "GalleryContent": f"{R}/Gallery/Content",
         "GalleryItemTemplate": "template:GalleryPicture", "GalleryEmpty": f"{R}/Gallery/Empty"}]
    # narrower on a portrait screen, the buttons in a row under the pictures
    centre = (0.5, 0.5)
    for name, pos, size in [("Body", (0, 110), (690, 190)), ("Characters", (265, -2), (160, 30)),
                            ("FilesCount", (265, -40), (160, 30)), ("Files", (-70, -110), (550, 130)),
                            ("AddPicture", (-225, -240), (240, 60)), ("Send", (20, -240), (220, 60)),
                            ("Back", (245, -240), (200, 60))]:
        portrait(next(c for c in panel["children"] if c["name"] == name), centre, centre, pos, size)
    return panel


def report_file_entry():
    """One attached picture of the report: its thumbnail opens the viewer, the cross removes it."""
    E = "ReportFileEntry"
    return node(E, [rect(size=(160, 120)), {"type": "LayoutElement", "preferredWidth": 160, "preferredHeight": 120}], [
        node("Show", [rect(size=(-8, -8)), {"type": "Image", "color": [0.2, 0.22, 0.26, 1]}, {"type": "Button"}], [
            node("Picture", [rect(size=(-8, -8)), {"type": "RawImage", "color": [1, 1, 1, 1]}])]),
        node("Remove", [rect((1, 1), (1, 1), (-18, -18), (36, 36)), {"type": "Image", "color": [0.7, 0.2, 0.2, 1]},
                        {"type": "Button"}], [label("Label", f"{E}/Remove/Label", None, "x", 22)])])


def main_menu():
    H = "HUD"
    M = ("Menu", "Menu")
    click = action("Shell", "AudioManager", "Click")
    T("Menu_Continue", "Continue", "Продолжить", "Продовжити", "Kontynuuj", "Continuar")
    T("Menu_NewGame", "New game", "Новая игра", "Нова гра", "Nowa gra", "Nueva partida")
    T("Menu_Settings", "Settings", "Настройки", "Налаштування", "Ustawienia", "Ajustes")
    T("Menu_Credits", "Credits", "Авторы", "Автори", "Twórcy", "Créditos")
    T("Menu_Quit", "Quit", "Выход", "Вихід", "Wyjdź", "Salir")
    T("Menu_CopyMail", "Copy support e-mail", "Скопировать почту поддержки", "Скопіювати пошту підтримки",
      "Kopiuj e-mail pomocy", "Copiar correo de soporte")
    T("Menu_Store", "Rate the game", "Оценить игру", "Оцінити гру", "Oceń grę", "Valorar el juego")
    T("Menu_ResetQuestion", "Start a new game? Your builds, parts and money will be lost; settings stay.",
      "Начать новую игру? Сборки, детали и деньги пропадут; настройки останутся.",
      "Почати нову гру? Збірки, деталі й гроші зникнуть; налаштування залишаться.",
      "Zacząć nową grę? Zestawy, części i pieniądze przepadną; ustawienia zostaną.",
      "¿Empezar una nueva partida? Se perderán montajes, piezas y dinero; los ajustes se quedan.")
    T("Menu_Yes", "Yes", "Да", "Так", "Tak", "Sí")
    T("Menu_No", "No", "Нет", "Ні", "Nie", "No")
    T("Menu_SelectRoom", "Choose a room", "Выберите комнату", "Оберіть кімнату", "Wybierz pokój", "Elige una sala")
    T("Room_Workshop", "Workshop", "Мастерская", "Майстерня", "Warsztat", "Taller")
    T("Room_Garage", "Garage", "Гараж", "Гараж", "Garaż", "Garaje")
    T("Menu_Later", "Later", "Позже", "Пізніше", "Później", "Más tarde")
    T("Menu_Back", "Back", "Назад", "Назад", "Wstecz", "Atrás")
    T("Menu_ThisVersion", "Your version: ", "Ваша версия: ", "Ваша версія: ", "Twoja wersja: ", "Tu versión: ")
    T("Menu_NewVersion", "New version: ", "Новая версия: ", "Нова версія: ", "Nowa wersja: ", "Nueva versión: ")
    T("Menu_UpdateTitle", "An update is available", "Доступно обновление", "Доступне оновлення",
      "Dostępna aktualizacja", "Hay una actualización")
    for name, nick, role, texts_ in PEOPLE:
        T("Autors_" + name, *texts_)
    for role, texts_ in ROLE_TEXTS.items():
        T("AutorsRule_" + role, *texts_)
    # on a portrait screen the buttons stand in the lower middle, under the computer on show
    mb = lambda name, key, acts, y: portrait(button(name, f"{H}/MenuCanvas/{name}", key, acts, (0, 0.5), (0, 0.5),
                                                    (200, y), (320, 64), click=click),
                                             (0.5, 0), (0.5, 0), (0, 560 + y), (400, 68))
    links = [portrait(button(n, f"{H}/MenuCanvas/Links/{n}", None, [action(*M, "OpenMedia", n)], (0, 0), (0, 0),
                             (90 + i * 130, 50), (120, 48), text=n, font=20, click=click),
                      (0, 0), (0, 0), (96 + i * 176, 50), (168, 48))
             for i, n in enumerate(["Discord", "TikTok", "YouTube", "VK"])]
    menu_canvas = full("MenuCanvas", None, [
        portrait(label("Title", f"{H}/MenuCanvas/Title", "Splash_Studio", size=64, amin=(0, 1), amax=(0, 1),
                       pos=(240, -80), sz=(440, 90)), (0.5, 1), (0.5, 1), (0, -90), (600, 90)),
        mb("Continue", "Menu_Continue", [action(*M, "ContuneGame")], 150),
        mb("NewGame", "Menu_NewGame", [action(*M, "ClickToStartNewGame")], 70),
        mb("Settings", "Menu_Settings", [action(*M, "SetSettings", True), action("HUD/Settings", "Pause", "TurnSettings", True)], -10),
        mb("Credits", "Menu_Credits", [], -90),
        mb("Quit", "Menu_Quit", [action(*M, "CloseApp")], -170),
        mb("Report", "Report_Menu", [action(*M, "SetReport", True)], -250),
        node("Links", [rect()], links + [
            portrait(button("GP", f"{H}/MenuCanvas/Links/GP", "Menu_Store", [action(*M, "OpenMedia", "GP")], (0, 0),
                            (0, 0), (680, 50), (200, 48), font=20, click=click), (0, 0), (0, 0), (184, 110), (344, 48)),
            portrait(button("Mail", f"{H}/MenuCanvas/Links/Mail", "Menu_CopyMail", [action(*M, "CopyMail")], (0, 0),
                            (0, 0), (960, 50), (330, 48), font=20, click=click), (0, 0), (0, 0), (536, 110), (344, 48))]),
    ])
    question = full("ResetGameQuestion", [0, 0, 0, 0.6], [
        portrait(node("Box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 260)), {"type": "Image", "color": [0.1, 0.11, 0.14, 0.97]}], [
            portrait_font(label("Text", f"{H}/ResetGameQuestion/Box/Text", "Menu_ResetQuestion", size=26,
                                amin=(0, 0.4), amax=(1, 1), pos=(0, 0), sz=(-40, -20)), 17),
            button("Yes", f"{H}/ResetGameQuestion/Box/Yes", "Menu_Yes", [action(*M, "ContuneResetGame")], (0.5, 0), (0.5, 0),
                   (-130, 55), (220, 60), click=click),
            button("No", f"{H}/ResetGameQuestion/Box/No", "Menu_No", [action(*M, "SetResetQuestion", False)], (0.5, 0),
                   (0.5, 0), (130, 55), (220, 60), click=click)]), (0.5, 0.5), (0.5, 0.5), (0, 0), (690, 300))],
        active=False)
    rooms = [("Workshop", 2, "Room_Workshop"), ("Garage", 3, "Room_Garage")]
    # in a row on a landscape screen; one under the other on a portrait one, which is too
    # narrow for two side by side
    room_buttons = [portrait(button(n, f"{H}/SelectRoom/Scroll/Content/{n}", key, [action(*M, "SelectRoom", idx)],
                                    (0, 0.5), (0, 0.5), (200 + i * 380, 0), (340, 220), click=click),
                             (0.5, 0.5), (0.5, 0.5), (0, 130 - i * 260), (440, 220))
                    for i, (n, idx, key) in enumerate(rooms)]
    select = full("SelectRoom", [0.06, 0.07, 0.09, 0.96], [
        label("Title", f"{H}/SelectRoom/Title", "Menu_SelectRoom", size=40, amin=(0, 1), amax=(1, 1), pos=(0, -60), sz=(0, 60)),
        node("Scroll", [rect((0, 0.25), (1, 0.8)), {"type": "Image", "color": [0, 0, 0, 0.15]}, {"type": "Mask"},
                        {"type": "ScrollRect", "content": f"{H}/SelectRoom/Scroll/Content", "horizontal": True,
                         "vertical": False}],
             [portrait(node("Content", [rect((0, 0), (0, 1), (0, 0), (60 + 380 * len(rooms), 0), (0, 0.5))], room_buttons),
                       (0, 0), (1, 1), (0, 0), (0, 0))]),
        button("Back", f"{H}/SelectRoom/Back", "Menu_Back", [action(*M, "SetSelectRoomWindow", False)], (0.5, 0), (0.5, 0),
               (0, 60), (240, 60), click=click)], active=False)
    entry = lambda name, x: node(name, [rect((0, 1), (1, 1), (0, 0), (0, 90), (0.5, 1))], [
        node("Frame", [rect((x, 0.5), (x, 0.5), (0, 0), (76, 76)), {"type": "Image", "color": [0.2, 0.22, 0.26, 1]}],
             [node("Picture", [rect(), {"type": "Image", "raycastTarget": False}])]),
        node("Name", [rect((0.15, 0.5), (0.85, 1)), {"type": "Text", "text": "", "fontSize": 28, "color": [1, 1, 1, 1],
                                                   "alignment": "MiddleCenter"}]),
        node("Rule", [rect((0.15, 0), (0.85, 0.5)), {"type": "Text", "text": "", "fontSize": 22,
                                                   "color": [0.7, 0.75, 0.85, 1], "alignment": "MiddleCenter"}])],
        active=False)
    credits = full("Credits", [0.06, 0.07, 0.09, 0.96], [
        label("Title", f"{H}/Credits/Title", "Menu_Credits", size=40, amin=(0, 1), amax=(1, 1), pos=(0, -60), sz=(0, 60)),
        node("List", [rect((0.2, 0.2), (0.8, 0.82)), {"type": "VerticalLayoutGroup", "spacing": 10}]),
        entry("Left Entry", 0.08), entry("Right Entry", 0.92),
        button("Back", f"{H}/Credits/Back", "Menu_Back", [], (0.5, 0),
               (0.5, 0), (0, 60), (240, 60), click=click)], active=False)
    new_version = full("NewVersion", [0, 0, 0, 0.6], [
        node("Box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (640, 240)), {"type": "Image", "color": [0.1, 0.11, 0.14, 0.97]}], [
            label("Title", f"{H}/NewVersion/Box/Title", "Menu_UpdateTitle", size=32, amin=(0, 0.7), amax=(1, 1)),
            label("This", f"{H}/NewVersion/Box/This", "Menu_ThisVersion", size=24, amin=(0, 0.5), amax=(1, 0.7)),
            label("New", f"{H}/NewVersion/Box/New", "Menu_NewVersion", size=24, amin=(0, 0.3), amax=(1, 0.5)),
            button("Store", f"{H}/NewVersion/Box/Store", "Menu_Store", [action(*M, "OpenMedia", "GP")], (0.5, 0),
                   (0.5, 0), (-140, 45), (260, 56), click=click),
            button("Later", f"{H}/NewVersion/Box/Later", "Menu_Later", [action(*M, "HideUpdateNotice")], (0.5, 0),
                   (0.5, 0), (140, 45), (260, 56), click=click)])], active=False)
    settings = pause_tree("HUD/Settings", True)
    settings["children"].insert(0, fps_counter("HUD/Settings"))
    hud = canvas(H, [menu_canvas, question, select, credits, new_version, settings, report_form(H, click),
                     node("LoaderCanvas", [rect()], [loader(f"{H}/LoaderCanvas")], active=False)])
    # the credits panel: shown by its button, hidden by its back button
    credits["children"][-1]["components"][2]["onClick"] = [action(*M, "SetCredits", False), click]
    menu_canvas["children"][4]["components"][2]["onClick"] = [action(*M, "SetCredits", True), click]
    menu = {"name": "Menu", "components": [{
        "type": "Menu", "Camera": "Main Camera", "casePosition": "Display/Case Position", "InventoryScript": "Systems",
        "GameSettingsScript": "HUD/Settings", "NewGame": f"{H}/MenuCanvas/NewGame", "PrimeGame": f"{H}/MenuCanvas/Continue",
        "Settings": f"{H}/MenuCanvas/Settings", "ResetGameQuestion": f"{H}/ResetGameQuestion",
        "MenuCanvas": f"{H}/MenuCanvas", "MenuAnimation": "HUD", "SettingsCanvas": "HUD/Settings/Pause",
        "SelectRoomCanvas": f"{H}/SelectRoom", "SelectRoomScroller": f"{H}/SelectRoom/Scroll",
        "LoaderCanvas": f"{H}/LoaderCanvas", "NewVersion": f"{H}/NewVersion",
        "ThisVerstionNumber": f"{H}/NewVersion/Box/This", "NewVerstionNumber": f"{H}/NewVersion/Box/New",
        "CreditsCanvas": f"{H}/Credits", "ReportCanvas": f"{H}/Report", "PeopleList": f"{H}/Credits/List",
        "LeftPeopleTemplate": f"{H}/Credits/Left Entry", "RightPeopleTemplate": f"{H}/Credits/Right Entry",
        "Peoples": [{"Name": n, "NickName": k, "Rule": r, "DefaultUserIcon": ""} for n, k, r, _ in PEOPLE],
        "DiscordURL": "https://discord.gg/kitbench", "TikTokURL": "https://www.tiktok.com/@kitbench",
        "VkURL": "https://vk.com/kitbench", "YouTubeURL": "https://www.youtube.com/@kitbench",
        "StorePageURL": "https://play.google.com/store/apps/details?id=games.kitbench",
        "SupportMail": "support@kitbench.games"}]}
    hud["components"].append({"type": "AnimationPlayer", "clips": [{"name": "MenuStart", "length": 0.6, "tracks": [
        {"path": "MenuCanvas", "property": "anchoredPosition",
         "keys": [{"time": 0, "value": [-400, 0, 0]}, {"time": 0.6, "value": [0, 0, 0]}]}]}]})
    ui = {"type": "UI", "UIProfiles": [
        {"Name": "Settings", "Object": "HUD/Settings/Pause", "ReturnButton": "HUD/Settings/Pause/Return"},
        {"Name": "SelectRoom", "Object": f"{H}/SelectRoom", "ReturnButton": f"{H}/SelectRoom/Back"},
        {"Name": "ResetQuestion", "Object": f"{H}/ResetGameQuestion", "ReturnButton": f"{H}/ResetGameQuestion/Box/No"},
        {"Name": "Credits", "Object": f"{H}/Credits", "ReturnButton": f"{H}/Credits/Back"},
        {"Name": "Report", "Object": f"{H}/Report", "ReturnButton": f"{H}/Report/Back"},
        {"Name": "NewVersion", "Object": f"{H}/NewVersion", "ReturnButton": f"{H}/NewVersion/Box/Later"}]}
    systems = {"name": "Systems", "components": [{"type": "LocalizationManager"}, {"type": "Inventory"},
                                                  {"type": "SystemButtons"}, ui]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.35, -1.5], "rotation": [12, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.02, "farClipPlane": 30},
                             {"type": "AnimationPlayer", "clips": [{"name": "CameraIdle", "length": 12, "loop": True,
                                                                    "tracks": [{"path": "", "property": "localPosition", "keys": [
                                                                        {"time": 0, "value": [0, 1.35, -1.5]},
                                                                        {"time": 6, "value": [0.35, 1.4, -1.45]},
                                                                        {"time": 12, "value": [0, 1.35, -1.5]}]}]}]}]}
    box = lambda name, pos, size, color: {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "primitive": "Box", "size": size}, {"type": "MeshRenderer", "materials": [{"color": color}]}]}
    display = {"name": "Display", "position": [0.55, 0, 0], "components": [
        {"type": "MenuDisplay", "landscapePosition": [0.55, 0, 0], "portraitPosition": [0.17, 0, 1.2]}], "children": [
        box("Plinth", [0, 0.4, 0], [0.9, 0.8, 0.7], "#2b2f36"),
        {"name": "Case Position", "position": [0, 0.8, 0], "rotation": [0, 200, 0], "children": [
            box("Mat", [0, 0.002, 0], [0.7, 0.004, 0.5], "#2e3a44")]}]}
    room = {"name": "Room", "children": [box("Floor", [0, -0.05, 0], [10, 0.1, 10], "#3a3430"),
                                         box("Back Wall", [0, 1.5, 2.2], [10, 3, 0.2], "#4a4f5a")]}
    lights = {"name": "Lights", "children": [
        {"name": "Key", "rotation": [45, -35, 0], "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.7}]},
        {"name": "Glow", "position": [0.6, 2.2, -0.6], "components": [{"type": "Light", "intensity": 1.4, "range": 6,
                                                                       "color": [0.6, 0.75, 1, 1]}]}]}
    # the remote configuration feeds the menu; the advert interval lives beside it
    online = {"name": "Online", "components": [{"type": "GameConfigManager", "Menu": "Menu"}, {"type": "AdsController"}]}
    return {"objects": [systems, SHELL, room, lights, display, camera, hud, menu, online]}


def garage(workshop):
    tops = {o["name"]: o for o in workshop["objects"]}
    tables = json.loads(json.dumps(tops["Tables"]).replace("Table 2", "Table 9"))
    tables["children"] = [t for t in tables["children"] if t["name"] in ("Table 0", "Table 1")]
    tables["children"][0]["position"] = [-1.6, 0, 1.9]
    tables["children"][1]["position"] = [1.6, 0, 1.9]
    tables["components"][0]["Tables"] = ["Tables/Table 0", "Tables/Table 1"]
    shelves = json.loads(json.dumps(tops["Shelves"]))
    # one shelf of the workshop's, with the point its places light from
    point = next(c for c in shelves["children"] if c["name"] == "Outline Point")
    shelves["children"] = [shelves["children"][0], point]
    shelves["children"][0]["position"] = [3.1, 0, -0.8]
    shelves["children"][0]["rotation"] = [0, -90, 0]
    point["position"] = [3.1, 1.2, -0.8]
    tables["components"][0]["Places"] = [p for p in tables["components"][0]["Places"] if p.startswith("Shelves/Shelf 0/")]
    box = lambda name, pos, size, color, collide=True: {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "primitive": "Box", "size": size}, {"type": "MeshRenderer", "materials": [{"color": color}]}]
        + ([{"type": "BoxCollider", "size": size}] if collide else [])}
    room = {"name": "Room", "children": [
        box("Floor", [0, -0.05, 0], [7, 0.1, 5.4], "#6b6b68"),
        box("Ceiling", [0, 2.85, 0], [7, 0.1, 5.4], "#d8d8d2"),
        box("Wall North", [0, 1.4, 2.8], [7.4, 2.8, 0.2], "#8d98a6"),
        box("Wall South", [0, 1.4, -2.8], [7.4, 2.8, 0.2], "#9aa0a8"),
        box("Wall East", [3.6, 1.4, 0], [0.2, 2.8, 5.4], "#7f8a96"),
        box("Wall West", [-3.6, 1.4, 0], [0.2, 2.8, 5.4], "#7f8a96"),
        box("Garage Door", [0, 1.2, -2.68], [3.2, 2.3, 0.04], "#c0c4c8", False),
        box("Toolboard", [-3.48, 1.5, 1.0], [0.04, 1.0, 1.6], "#5a4a3a", False),
        box("Floor Stripe", [0, 0.002, -1.2], [6.8, 0.004, 0.12], "#e0b020", False)]}
    lights = {"name": "Lights", "children": [
        {"name": "Sun", "rotation": [55, 20, 0], "components": [{"type": "Light", "intensity": 0.45,
                                                                "color": [0.9, 0.95, 1, 1], "lightType": "Directional"}]},
        {"name": "Strip Light", "position": [0, 2.7, 0.6], "components": [{"type": "Light", "intensity": 1.3, "range": 8,
                                                                           "color": [0.92, 0.97, 1, 1]}]}]}
    laptop = json.loads(json.dumps(tops["Laptop Desk"]))
    laptop["position"] = [-3.05, 0, -1.2]
    share = lambda name, **extra: dict({"sharedFrom": "Workshop", "name": name}, **extra)
    return {"objects": [share("Systems"), SHELL, room, lights, tables, shelves, laptop, share("Main Camera"),
                        share("Player", position=[0, 0.05, -1.4]), share("HUD"), share("Model Viewer")]}


SHELL = {"template": "RoomShell", "name": "Shell"}


def write_scenes():
    write("assets/scenes/Splash.json", splash())
    write("assets/scenes/MainMenu.json", main_menu())
    with open("assets/scenes/Workshop.json", encoding="utf-8") as f:
        workshop = json.load(f)
    write("assets/scenes/Garage.json", garage(workshop))
    write("assets/templates/RoomShell.json", room_shell())
    write("assets/templates/Tutorial.json", tutorial())
    write("assets/templates/ReportFileEntry.json", report_file_entry())


def write_texts():
    """The shell's block of the localization file, between its two marker comments."""
    esc = lambda t: t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    langs = ["en-US", "ru-RU", "uk-UA", "pl-PL", "es-ES"]
    lines = ["  <!-- shell: menu, loading, settings, pause, tutorial (scripts/make-shell-screens.py) -->"]
    for key, values in texts.items():
        lines.append(f'  <Key Name="{key}">')
        lines.append("    <Translates>")
        lines += [f"      <{l}>{esc(v)}</{l}>" for l, v in zip(langs, values)]
        lines.append("    </Translates>")
        lines.append("  </Key>")
    lines.append("  <!-- end of shell -->")
    path = "assets/localization.xml"
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    start, end = doc.find("  <!-- shell:"), doc.find("  <!-- end of shell -->")
    block = "\n".join(lines) + "\n"
    if start >= 0:
        doc = doc[:start] + block + doc[end + len("  <!-- end of shell -->\n"):]
    else:
        doc = doc.replace("</Keys>", block + "</Keys>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)


if __name__ == "__main__":
    os.makedirs("assets/templates", exist_ok=True)
    write("assets/filters.json", FILTERS)
    write("assets/templates/PauseScreen.json", room_pause_screen())
    write_scenes()
    write_texts()
