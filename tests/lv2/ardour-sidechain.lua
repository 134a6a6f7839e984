-- Drives Ardour 7 headless (ardour7-lua) with its dummy audio backend (see ardour-dummy.lua), as
-- scripts/test-packages.sh uses it, to show a dynamic band keyed by another track through
-- Ardour's own side-chain input:
--
--   ardour7-lua ardour-sidechain.lua create SESSION_DIR PLUGIN_URI EXPORT_DIR
--       makes a session with two stereo tracks fed the backend's 1 kHz sine: "Check", whose only
--       plug-in is the LV2 plug-in with band 1 a dynamic bell at 1 kHz (threshold -50 dB, range
--       -12 dB) listening to its side-chain, and "Key", heard only through that side-chain (its
--       fader automated: silent but for seconds 2 to 4); saves the session and exports seconds 0
--       to 6 of it to EXPORT_DIR/sidechain-create.wav
--   ardour7-lua ardour-sidechain.lua open SESSION_DIR PLUGIN_URI EXPORT_DIR
--       reopens that session as it was saved, checks that the routing is kept, and exports it
--       again to EXPORT_DIR/sidechain-open.wav (the band's source shows in what it does)
--
-- Every failure exits 1.

local action, folder, uri, exports = arg[1], arg[2], arg[3], arg[4]
local dummy = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "ardour-dummy.lua")
local rate = dummy.rate

local session = dummy.session (action, folder, "sidechain")
if action == "create" then
	for _, track_name in ipairs ({ "Check", "Key" }) do
		session:new_audio_track (2, 2, nil, 1, track_name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	end
end
local track = session:route_by_name ("Check")
local key = session:route_by_name ("Key")
if track:isnil () or key:isnil () then
	dummy.fail ("the tracks \"Check\" and \"Key\" are not both there")
end

if action == "create" then
	dummy.add_plugin (session, track, uri)
	if not track:add_sidechain (track:nth_plugin (0)) then
		dummy.fail ("Ardour could not give the plug-in a side-chain input")
	end
	key:to_track ():monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
end
local insert = track:nth_plugin (0)
if insert:isnil () then
	dummy.fail ("the track has no plug-in")
end
local sidechain = insert:to_plugininsert ():sidechain_input ()
if sidechain:isnil () then
	dummy.fail ("the plug-in has no side-chain input")
end

local fader = key:amp ():gain_control ()
if action == "create" then
	for id, value in pairs ({ band1Active = 1, band1Mode = 1, band1Threshold = -50, band1Range = -12, band1DetectorSource = 1 }) do
		dummy.control (insert, uri, id):set_value (value, PBD.GroupControlDisposition.NoGroup)
	end

	-- Ardour's side-chain takes one port; the key track is stereo.
	if sidechain:n_ports ():n_audio () < 2 and sidechain:add_port ("", nil, ARDOUR.DataType ("audio")) ~= 0 then
		dummy.fail ("could not give the side-chain a second port")
	end
	key:output ():disconnect_all (nil)
	for channel = 0, 1 do
		if sidechain:nth (channel):connect (key:output ():nth (channel):name ()) ~= 0 then
			dummy.fail ("could not route \"Key\" into the side-chain")
		end
	end

	local lane = fader:alist ()
	for _, point in ipairs ({ { 0, 0 }, { 1.99, 0 }, { 2, 1 }, { 3.99, 1 }, { 4, 0 } }) do
		lane:add (Temporal.timepos_t (point[1] * rate), point[2], false, false)
	end
	fader:set_automation_state (ARDOUR.AutoState.Play)
end

-- What the session holds, as saved or as reopened. (The band's source is the plug-in's own state,
-- which Ardour restores; its control in Ardour shows only what Ardour last sent, so the source is
-- checked by what the export does.)
local routed = 0
for channel = 0, 1 do
	if sidechain:nth (channel):connected_to (key:output ():nth (channel):name ()) then
		routed = routed + 1
	end
end
local master_connected = key:output ():nth (0):connected_to ("Master/audio_in 1")
print (string.format ("\"Key\" routed into the side-chain (%d of 2 channels%s), its fader lane %d points",
	routed, master_connected and ", and into the master" or " and nowhere else", fader:alist ():size ()))
if routed ~= 2 or master_connected or fader:alist ():size () ~= 5 then
	dummy.fail ("the side-chain routing is not as made")
end

dummy.feed_tone ({ track, key })
if action == "create" then
	session:save_state ("", false, false, false, false, false)
end
dummy.export_and_exit (session, exports, "sidechain-" .. action, 6)
