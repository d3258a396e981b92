"""The walk's roads, one module each, in the order the driver plays them: first_hour, characters,
boss, late_stages, second_map, event, map_moves. Each has road(walk), which starts where the road
before it left the game and tells whether it ended where the next one starts; a road uses the
modules of the package above (screen, digits, record, dialogs, nodes, board, play), never another
road, so what two roads share goes down into those.
"""
