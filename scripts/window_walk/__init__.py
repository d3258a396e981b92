"""The window walk's parts; scripts/window-walk.py is its driver, which starts the game and lists
the roads in order.

Each module opens with what it holds and what it may use, and uses only the modules listed before
it:

  screen     the window: its geometry and the points the walk touches (POINTS), the pixels read
             from the X server, touches, drags and the wheel, waits on what the screen shows, a
             picture per step, the game's log read for lines that fail the walk
  digits     numbers read off the screen, drawn in the white digits of the game's counters
  record     the player's record as the game's server saved it, and the sample master data
  dialogs    the dialogs and buttons a player answers: what stands after a play, the notices on
             the way, the result's flags, a dialog opened from the map and closed, the gift box
  nodes      the map's stage nodes and the barrier's sign; a stage's dialog from its node
  board      a stage's board: each board kind's cells, groups, the boss, super pieces, the carried
             pieces' lanes, when the board is ready for a touch
  play       a board played: each board kind's way of choosing a tap, continues, Pause
  selfcheck  the readers' own check (window-walk.py --self-check)
  roads/     one module per road, each with road(walk); a road uses the modules above, never
             another road. A new road goes there, and into the driver's play() at its place.
"""
